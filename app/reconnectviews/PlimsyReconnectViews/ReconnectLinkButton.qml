import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText

// A plain text button of the Reconnect page: its words in a page text role and colour, with no
// ground. A screen reader hears its words once, as its name.
FocusButton {
    id: button
    property string style: "caption"
    property int weight: Font.DemiBold
    property color tint: Color.gold

    padding: 0
    Accessible.role: Accessible.Button
    Accessible.name: text
    opacity: enabled ? 1 : Size.disabledOpacity
    contentItem: Text {
        textFormat: Text.PlainText
        text: button.text
        font: MacFont.font(button.style, Plimsy.textScale, 0, button.weight)
        color: button.tint
    }
    background: null
}
