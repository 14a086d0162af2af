import QtQuick
import QtQuick.Templates as T
import PlimsyStyle
import PlimsyText

// The round add button: a symbol in a 22-point circle with a gold ring, filled gold when on;
// 40 percent opacity when disabled. At the larger text sizes the circle grows with its symbol.
FocusButton {
    id: button
    property string symbol
    property bool on: false
    property string label

    readonly property real symbolSize: 13 * Plimsy.textScale

    implicitWidth: Math.max(22, Math.ceil(symbolSize + 9))
    implicitHeight: implicitWidth
    opacity: enabled ? 1 : 0.4
    Accessible.name: label
    /// A toggle to a screen reader, read when asked rather than set as the button is made (a state
    /// set then, before the name, is heard as a change of a nameless object).
    readonly property bool accessibleCheckable: true
    Accessible.checked: on

    background: Rectangle {
        radius: width / 2
        color: button.on ? Color.gold : "transparent"
        border.width: 1
        border.color: Color.gold
    }
    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: button.symbol
            size: button.symbolSize
            color: button.on ? Color.onPrimary : Color.gold
        }
    }
}
