import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle

// A tick box of the table: drawn ticked while `on`; a click reports itself with whether Shift
// was held, and the page model decides what changes.
Controls.AbstractButton {
    id: check
    property bool on: false
    signal clickedWith(bool shift)

    implicitWidth: 20
    implicitHeight: 22
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: on
    opacity: enabled ? 1 : Size.disabledOpacity
    background: Item {}
    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: 14
            height: 14
            radius: 3
            color: check.on ? Color.primary : "transparent"
            border.width: check.on ? 0 : 1.4
            border.color: Color.muted
            Symbol {
                anchors.centerIn: parent
                visible: check.on
                name: "checkmark"
                size: 10
                color: Color.onPrimary
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: check.enabled
        onClicked: mouse => check.clickedWith((mouse.modifiers & Qt.ShiftModifier) !== 0)
    }
}
