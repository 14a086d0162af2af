pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews
import PlimsyText

// Sets or clears one person's city: a field, the rail of the page's cities that fit what is
// typed (the first is the one Enter picks), and "Clear city" for a phone city. Every pick closes
// the editor.
Column {
    id: editor
    required property MacOrbitModel page
    required property string rowId

    readonly property bool canEdit: Recompute.on(page.placingRevision, page.labels.canEditLabels(rowId))
    readonly property var matches: Recompute.on(page.placingRevision, page.labels.cityRail(field.text))

    spacing: 8
    onRowIdChanged: field.text = ""

    EditorHead {
        width: editor.width
        page: editor.page
        title: editor.page.labels.editorTitle(editor.rowId, "city")
    }
    TextBox {
        id: field
        objectName: "mac.orbit.editor.cityField"
        width: editor.width
        enabled: editor.canEdit
        focus: true
        font: MacFont.font("callout", Plimsy.textScale)
        placeholderText: editor.page.labels.editWord("cityPrompt")
        Accessible.name: "City"
        readonly property string accessibleDescription: "Type a city. Return picks the top one."
        onAccepted: {
            const typed = text
            text = ""
            editor.page.labels.enterCity(editor.rowId, typed)
        }
    }
    Flickable {
        id: rail
        objectName: "mac.orbit.editor.rail"
        width: editor.width
        height: Math.min(170, entries.implicitHeight)
        contentHeight: entries.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Controls.ScrollBar.vertical: Controls.ScrollBar { policy: rail.contentHeight > rail.height ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AsNeeded }
        Column {
            id: entries
            // Room for the scroll bar once the rail scrolls.
            width: rail.width - (implicitHeight > rail.height ? 12 : 0)
            spacing: 4
            Repeater {
                model: editor.matches
                FocusButton {
                    id: entry
                    required property var modelData
                    required property int index
                    objectName: "mac.orbit.editor.city." + index
                    width: entries.width
                    enabled: editor.canEdit
                    opacity: enabled ? 1 : Size.disabledOpacity
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 4
                    bottomPadding: 4
                    text: modelData.label
                    Accessible.name: text
                    contentItem: OrbitText {
                        style: "callout"
                        color: entry.index === 0 ? Color.primary : Color.text
                        text: entry.text
                    }
                    background: Rectangle {
                        radius: 8
                        color: "transparent"
                        border.width: 1
                        border.color: entry.index === 0 ? Color.primary : Color.line2
                    }
                    onClicked: editor.page.labels.pickCity(editor.rowId, modelData.name)
                }
            }
            OrbitText {
                objectName: "mac.orbit.editor.newCity"
                visible: editor.matches.length === 0 && field.text !== ""
                width: entries.width
                style: "callout"
                color: Color.muted
                text: editor.page.labels.editWord("newCity")
            }
        }
    }
    MacButton {
        objectName: "mac.orbit.editor.clearCity"
        visible: Recompute.on(editor.page.placingRevision, editor.page.labels.hasPhoneCity(editor.rowId))
        enabled: editor.canEdit
        look: "quiet"
        text: editor.page.labels.editWord("clearCity")
        onClicked: editor.page.labels.pickCity(editor.rowId, "")
    }
}
