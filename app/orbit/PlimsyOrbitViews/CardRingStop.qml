import QtQuick
import PlimsyStyle

// One ring stop of a card's type line: the dot above the ring's short word; filled in the
// Type's colour when it is the line's ring.
Item {
    id: stop
    required property string word
    required property color tint
    property bool current: false
    signal clicked()

    implicitWidth: Math.max(26, column.implicitWidth) + 4
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.RadioButton
    Accessible.name: word
    Accessible.checked: current
    Accessible.onPressAction: stop.clicked()
    HelpTip { shows: hover.hovered; text: stop.word }
    HoverHandler { id: hover }

    Column {
        id: column
        width: parent.width - 4
        spacing: 2
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 12; height: 12; radius: 6
            color: stop.current ? stop.tint : "transparent"
            border.width: 1.4
            border.color: stop.current ? stop.tint : Color.line2
        }
        OrbitText {
            anchors.horizontalCenter: parent.horizontalCenter
            style: "caption"
            color: stop.current ? Color.text : Color.dim
            elide: Text.ElideNone
            text: stop.word
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: stop.clicked()
    }
    FocusStop {
        id: keyStop
        onActivated: stop.clicked()
    }

    // Gives the stop the keys, with its ring drawn.
    function takeKeys() { keyStop.forceActiveFocus(Qt.TabFocusReason) }
}
