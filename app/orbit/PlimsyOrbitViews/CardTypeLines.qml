import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// The person card's Type section: a hint while the person has no line, one line per Type,
// and Place (no lines) or + Type, which shows chips of the Types still missing.
Column {
    id: section
    required property PersonCardModel card
    /// Whether the chips of missing Types show.
    property bool adding: false
    // The Type picked from the keys, whose new line takes the keys once it is made: the chip
    // that had them is gone, and the next step is the line's Ring.
    property string keysGoTo: ""

    objectName: "mac.orbit.drawer.lines"
    spacing: 4

    Connections {
        target: section.card
        function onRowIdChanged() {
            // The chips shown were the last person's: the page hears they are gone.
            if (section.adding) section.tellPage(false, section.card.page ? section.card.page.cardPicksType : "")
            section.adding = false
            section.keysGoTo = ""
        }
    }
    // The page model knows whose card shows the Type chips.
    onAddingChanged: tellPage(section.adding, section.card.rowId)
    Component.onDestruction: if (section.adding && section.card) tellPage(false, section.card.rowId)

    function tellPage(showing, row) {
        const page = section.card ? section.card.page : null
        if (!page) return
        if (showing) page.cardPicksType = row
        else if (page.cardPicksType === row) page.cardPicksType = ""
    }

    // Whether the keys are on the item or inside it.
    function holdsKeys(item) {
        for (let at = section.Window.activeFocusItem; at; at = at.parent)
            if (at === item) return true
        return false
    }

    OrbitText {
        visible: section.card.lines.length === 0
        width: section.width
        wraps: true
        style: "caption"
        color: Color.dim
        text: "unplaced \u00b7 pick a Type, then how close"
    }
    // By Type: an edit or another person's card changes the lines in place, and a new Type's
    // line is added where it stands.
    KeyedRows {
        id: lineRows
        key: "layer"
        moves: true
        rows: section.card.lines
    }
    Repeater {
        model: lineRows
        onItemAdded: (index, item) => {
            if (item.entry.layer !== section.keysGoTo) return
            section.keysGoTo = ""
            item.takeKeys()
        }
        // A line taken off while it has the keys (by its ×) takes its stops with it: the keys go
        // on to + Type, which shows again, not out of the card.
        onItemRemoved: (index, item) => {
            if (section.holdsKeys(item)) addStop.forceActiveFocus(Qt.TabFocusReason)
        }
        CardTypeLine {
            required property var model
            width: section.width
            card: section.card
            entry: model.row
        }
    }
    Rectangle {
        id: addButton
        readonly property bool pill: section.card.lines.length === 0
        objectName: "mac.orbit.drawer.addType"
        visible: section.card.missingTypes.length > 0
        width: addWord.implicitWidth + (pill ? 24 : 0)
        height: addWord.implicitHeight + (pill ? 8 : 0)
        radius: height / 2
        color: pill ? Color.primary : "transparent"
        Accessible.role: Accessible.Button
        Accessible.name: addWord.text
        Accessible.onPressAction: section.adding = !section.adding
        OrbitText {
            id: addWord
            anchors.centerIn: parent
            style: "callout"
            weight: Font.DemiBold
            color: addButton.pill ? Color.onPrimary : Color.primary
            text: addButton.pill ? "Place" : "+ Type"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: section.adding = !section.adding
        }
        FocusStop { id: addStop; onActivated: section.adding = !section.adding }
    }
    // The chips are made when + Type shows them.
    Loader {
        active: section.adding && section.card.missingTypes.length > 0
        visible: active
        width: section.width
        sourceComponent: FlowChips {
            id: chips
            objectName: "mac.orbit.drawer.typeChips"
            maxWidth: section.width
            page: section.card.page
            options: section.card.missingTypes
            onPick: layer => {
                section.keysGoTo = section.holdsKeys(chips) ? layer : ""
                section.adding = false
                section.card.addType(layer)
            }
        }
    }
}
