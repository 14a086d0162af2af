import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText

// The person card's crews: every crew of this computer as a row to tick, smart crews shown but
// fixed, and "+ New crew" for a crew with this person in it.
Column {
    id: editor
    required property var page
    required property var card
    property bool naming: false

    objectName: "mac.orbit.drawer.crews"
    spacing: 8

    readonly property var choices: card.crewChoices

    OrbitText {
        visible: editor.choices.length === 0
        width: editor.width
        style: "caption"
        color: Color.muted
        wraps: true
        text: "No crews yet. + New crew makes one with them in it."
    }
    Repeater {
        model: editor.choices
        Column {
            required property var modelData
            width: editor.width
            CheckRow {
                width: parent.width
                // A smart crew follows its filter on the phone.
                enabled: editor.card.canEditLabels && !parent.modelData.smart
                opacity: enabled ? 1 : 0.4
                text: parent.modelData.name
                checked: parent.modelData.member
                onClicked: if (enabled) editor.page.toggleCrew(editor.card.rowId, parent.modelData.id)
            }
            OrbitText {
                visible: parent.modelData.smart
                leftPadding: 22
                style: "caption"
                color: Color.muted
                text: "Follows its filter on your iPhone"
            }
        }
    }
    Rectangle { width: editor.width; height: 1; color: Color.line }
    TextBox {
        objectName: "mac.orbit.editor.newCrewName"
        visible: editor.naming && editor.card.canEditLabels
        width: editor.width
        font: MacFont.font("callout", Plimsy.textScale)
        placeholderText: "Name the crew \u00b7 \u21b5 makes it"
        Accessible.name: "New crew"
        Accessible.description: "Name the crew. Return makes it."
        onAccepted: {
            const kept = text
            text = ""
            editor.naming = false
            editor.page.newCrew(editor.card.rowId, kept)
        }
    }
    OrbitText {
        objectName: "mac.orbit.editor.newCrew"
        visible: !(editor.naming && editor.card.canEditLabels)
        opacity: editor.card.canEditLabels ? 1 : 0.4
        style: "callout"
        weight: Font.DemiBold
        color: Color.gold
        text: "+ New crew"
        Accessible.role: Accessible.Button
        Accessible.name: text
        MouseArea {
            anchors.fill: parent
            enabled: editor.card.canEditLabels
            onClicked: editor.naming = true
        }
        FocusStop { enabled: editor.card.canEditLabels; onActivated: editor.naming = true }
    }
}
