import QtQuick
import QtQuick.Templates as T
import PlimsyStyle
import PlimsyText

// The round add button: a symbol in a 22-point circle with a gold ring, filled gold when on;
// 40 percent opacity when disabled.
FocusButton {
    id: button
    property string symbol
    property bool on: false
    property string label

    implicitWidth: 22
    implicitHeight: 22
    opacity: enabled ? 1 : 0.4
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: on

    background: Rectangle {
        radius: 11
        color: button.on ? Color.gold : "transparent"
        border.width: 1
        border.color: Color.gold
    }
    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: button.symbol
            size: 13 * Plimsy.textScale
            color: button.on ? Color.onPrimary : Color.gold
        }
    }
}
