pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsyOrbitViews

// The person card's crews: every crew of this computer as a row to tick, smart crews shown but
// fixed, and "+ New crew" for a crew with this person in it.
Column {
    id: editor
    required property MacOrbitModel page
    required property PersonCardModel card
    property bool naming: false

    objectName: "mac.orbit.drawer.crews"
    spacing: 8

    // Ticks the person in or out of the crew; a row ticked from the keys keeps them, on that
    // crew's row, also when the change made the rows again.
    function toggle(crew, withKeys) {
        editor.page.labels.toggleCrew(editor.card.rowId, crew)
        if (!withKeys) return
        for (let index = 0; index < choices.count; ++index) {
            const choice = choices.itemAt(index)
            if (choice && choice.row.id === crew) {
                if (!choice.tick.hasKeys) choice.tick.takeKeys()
                return
            }
        }
    }
    // "+ New crew" opens the field for its name with the keys in it.
    function startNaming() {
        editor.naming = true
        newName.forceActiveFocus(Qt.TabFocusReason)
    }

    // By crew: a tick or another person's card changes the rows in place.
    KeyedRows {
        id: choiceRows
        key: "id"
        moves: true
        rows: afterAFrame.came ? editor.card.crewChoices : []
    }
    AfterAFrame { id: afterAFrame }

    OrbitText {
        visible: afterAFrame.came && choiceRows.count === 0
        width: editor.width
        style: "caption"
        color: Color.muted
        wraps: true
        text: "No crews yet. + New crew makes one with them in it."
    }
    Repeater {
        id: choices
        model: choiceRows
        Column {
            id: choice
            required property var model
            readonly property var row: model.row
            readonly property alias tick: tick
            width: editor.width
            CheckRow {
                id: tick
                width: parent.width
                // A smart crew follows its filter on the phone.
                enabled: editor.card.canEditLabels && !choice.row.smart
                opacity: enabled ? 1 : 0.4
                text: choice.row.name
                checked: choice.row.member
                onClicked: if (enabled) editor.toggle(choice.row.id, hasKeys)
            }
            OrbitText {
                visible: choice.row.smart
                leftPadding: 22
                style: "caption"
                color: Color.muted
                text: "Follows its filter on your iPhone"
            }
        }
    }
    Rectangle { width: editor.width; height: 1; color: Color.line }
    TextBox {
        id: newName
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
            // The keys go back to "+ New crew" as the field goes.
            newCrewStop.forceActiveFocus(Qt.TabFocusReason)
            editor.page.labels.newCrew(editor.card.rowId, kept)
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
            onClicked: editor.startNaming()
        }
        FocusStop { id: newCrewStop; enabled: editor.card.canEditLabels; onActivated: editor.startNaming() }
    }
}
