pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews
import PlimsyText

// Puts tags on one person and takes them off: the person's own tags and the page's other known
// tags as chips that toggle, then "Other…" for a new tag. Stays open after each change.
Column {
    id: editor
    required property MacOrbitModel page
    required property string rowId
    /// Whether the head shows "Tags · " and the person's first name.
    property bool titled: true
    /// "Other…" was clicked: the new-tag field shows (while editing is possible).
    property bool typing: false

    readonly property bool canEdit: Recompute.on(page.placingRevision, page.labels.canEditLabels(rowId))

    spacing: 8
    onRowIdChanged: { typing = false; other.text = "" }

    EditorHead {
        width: editor.width
        page: editor.page
        title: editor.titled ? editor.page.labels.editorTitle(editor.rowId, "tags") : ""
    }
    ChipFlow {
        objectName: "mac.orbit.editor.chips"
        width: editor.width
        availableWidth: editor.width
        spacing: 4
        Repeater {
            model: Recompute.on(editor.page.placingRevision, editor.page.labels.tagChoicesFor(editor.rowId))
            EditChip {
                required property var modelData
                readonly property string tag: modelData.tag
                objectName: "mac.orbit.editor.tag." + tag
                // Drawn in one line and isolated, as every label from outside.
                text: modelData.title
                on: Recompute.on(editor.page.placingRevision, editor.page.labels.hasTag(editor.rowId, tag))
                enabled: editor.canEdit
                onClicked: editor.page.labels.toggleTag(editor.rowId, tag)
            }
        }
        EditChip {
            objectName: "mac.orbit.editor.otherChip"
            text: editor.page.labels.editWord("other")
            enabled: editor.canEdit
            onClicked: editor.typing = true
        }
    }
    TextBox {
        id: other
        objectName: "mac.orbit.editor.other"
        visible: editor.typing && editor.canEdit
        width: editor.width
        font: MacFont.font("callout", Plimsy.textScale)
        placeholderText: editor.page.labels.editWord("otherPrompt")
        Accessible.name: "New tag"
        Accessible.description: "One word. Return adds it."
        onAccepted: {
            const typed = text
            text = ""
            editor.typing = false
            editor.page.labels.addTag(editor.rowId, typed)
        }
    }
    OrbitText {
        width: editor.width
        topPadding: 4
        style: "caption"
        color: Color.muted
        wraps: true
        text: editor.page.labels.editWord("contactsFooter")
    }
}
