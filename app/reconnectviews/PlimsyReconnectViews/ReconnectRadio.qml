import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle

// One choice of a radio group: the filled or empty circle and the words, the whole line
// clickable.
FocusButton {
    id: radio
    property bool on: false

    accessibleRole: Accessible.RadioButton
    Accessible.name: text
    Accessible.checked: on
    padding: 2
    contentItem: Row {
        spacing: 6
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: radio.on ? "largecircle.fill.circle" : "circle"
            size: 14
            color: radio.on ? Color.gold : Color.muted
        }
        ReconnectText {
            text: radio.text
            style: "callout"
            Accessible.ignored: true
        }
    }
}
