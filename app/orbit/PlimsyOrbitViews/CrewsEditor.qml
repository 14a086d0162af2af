pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews
import PlimsyText

// Puts one person into crews and takes them out: every crew with a tick box (a crew that
// follows its filter on the phone is shown but cannot be changed), then "+ New crew" for a new
// crew with them in it. Stays open after each change.
Column {
    id: editor
    required property MacOrbitModel page
    required property string rowId
    /// Whether the head shows "Crews · " and the person's first name.
    property bool titled: true
    /// "+ New crew" was clicked: the name field shows (while editing is possible).
    property bool naming: false

    readonly property bool canEdit: Recompute.on(page.placingRevision, page.labels.canEditLabels(rowId))
    readonly property var crews: Recompute.on(page.placingRevision, page.labels.crewChoicesFor(rowId))

    spacing: 8
    onRowIdChanged: { naming = false; crewName.text = "" }

    EditorHead {
        width: editor.width
        page: editor.page
        title: editor.titled ? editor.page.labels.editorTitle(editor.rowId, "crews") : ""
    }
    OrbitText {
        visible: editor.crews.length === 0
        width: editor.width
        style: "caption"
        color: Color.muted
        wraps: true
        text: editor.page.labels.editWord("noCrewsYet")
    }
    Repeater {
        model: editor.crews
        FocusButton {
            id: crew
            required property var modelData
            objectName: "mac.orbit.editor.crew." + modelData.id
            width: editor.width
            enabled: editor.canEdit && !modelData.smart
            padding: 0
            text: modelData.name
            accessibleRole: Accessible.CheckBox
            Accessible.name: text
            Accessible.checked: modelData.member
            contentItem: Row {
                spacing: 8
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.round(16 * Plimsy.textScale)
                    height: width
                    radius: 4
                    color: crew.modelData.member ? Color.gold : "transparent"
                    border.width: 1.4
                    border.color: crew.modelData.member ? Color.gold : Color.line2
                    opacity: crew.enabled ? 1 : Size.disabledOpacity
                    Symbol {
                        anchors.centerIn: parent
                        visible: crew.modelData.member
                        name: "checkmark"
                        size: MacFont.pointSize("caption", Plimsy.textScale)
                        color: Color.onPrimary
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: crew.width - parent.spacing - Math.round(16 * Plimsy.textScale)
                    OrbitText {
                        width: parent.width
                        style: "callout"
                        text: crew.modelData.name
                    }
                    OrbitText {
                        visible: crew.modelData.smart
                        width: parent.width
                        style: "caption"
                        color: Color.muted
                        text: editor.page.labels.editWord("smartCrew")
                    }
                }
            }
            onClicked: editor.page.labels.toggleCrew(editor.rowId, modelData.id)
        }
    }
    Rectangle {
        width: editor.width
        height: 1
        color: Color.line
    }
    TextBox {
        id: crewName
        objectName: "mac.orbit.editor.newCrewName"
        visible: editor.naming && editor.canEdit
        width: editor.width
        font: MacFont.font("callout", Plimsy.textScale)
        placeholderText: editor.page.labels.editWord("newCrewPrompt")
        Accessible.name: "New crew"
        Accessible.description: "Name the crew. Return makes it."
        onAccepted: {
            const typed = text
            text = ""
            editor.naming = false
            editor.page.labels.newCrew(editor.rowId, typed)
        }
    }
    FocusButton {
        id: newCrewButton
        objectName: "mac.orbit.editor.newCrew"
        visible: !crewName.visible
        enabled: editor.canEdit
        opacity: enabled ? 1 : Size.disabledOpacity
        padding: 0
        text: editor.page.labels.editWord("newCrew")
        contentItem: OrbitText {
            style: "callout"
            weight: Font.DemiBold
            color: Color.gold
            text: newCrewButton.text
        }
        onClicked: editor.naming = true
    }
}
