import QtQuick
import QtQuick.Templates as T
import PlimsyStyle
import PlimsyText

// The capsule chip: pink label and outline when on, the text colour and line2 when off; no
// fill; dimmed while pressed and when disabled.
FocusButton {
    id: chip
    property bool on: false
    property string help: ""

    leftPadding: 12
    rightPadding: 12
    topPadding: 4
    bottomPadding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    opacity: !enabled ? 0.4 : down ? 0.8 : 1
    Accessible.name: text
    Accessible.description: help

    contentItem: Text {
        textFormat: Text.PlainText
        text: chip.text
        font: MacFont.font("callout", Plimsy.textScale, 0, Font.DemiBold)
        color: chip.on ? Color.primary : Color.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: chip.on ? Color.primary : Color.line2
    }
}
