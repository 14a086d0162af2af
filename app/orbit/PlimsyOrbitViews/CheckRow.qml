import QtQuick
import PlimsyStyle

// A check box with its words, the whole row clickable.
Item {
    id: row
    property string text
    property bool checked: false
    property bool bold: false
    signal clicked()

    implicitHeight: Math.max(24, words.implicitHeight + 8)
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: checked
    Accessible.onPressAction: row.clicked()

    GridCheck {
        id: box
        anchors.verticalCenter: parent.verticalCenter
        on: row.checked
        label: row.text
        // The row is the one check box a screen reader hears, through its keyboard stop.
        Accessible.ignored: true
        onToggled: row.clicked()
    }
    OrbitText {
        id: words
        anchors.left: box.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        style: "callout"
        weight: row.bold ? Font.DemiBold : -1
        text: row.text
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.clicked()
    }
    FocusStop { id: stop; onActivated: row.clicked() }
    readonly property bool hasKeys: stop.activeFocus
    function takeKeys() { stop.forceActiveFocus(Qt.TabFocusReason) }
}
