import QtQuick
import PlimsyStyle

// The grid's tick box: a click anywhere in its frame runs `toggled` once.
Item {
    id: check
    /// Whether it is ticked.
    property bool on: false
    /// What accessibility reads for it.
    property string label
    signal toggled()

    implicitWidth: 22
    implicitHeight: 28
    Accessible.role: Accessible.CheckBox
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: on
    Accessible.description: on ? "checked" : "unchecked"

    Rectangle {
        anchors.centerIn: parent
        width: 14
        height: 14
        radius: 3
        color: check.on ? Color.primary : "transparent"
        border.width: check.on ? 0 : 1.4
        border.color: Color.muted
        opacity: check.enabled ? 1 : 0.4
        Text {
            anchors.centerIn: parent
            visible: check.on
            text: "\u2713"
            color: Color.onPrimary
            font.pixelSize: 11
            font.bold: true
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: check.toggled()
    }
}
