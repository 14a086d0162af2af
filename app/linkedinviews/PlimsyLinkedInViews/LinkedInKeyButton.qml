pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyText

// A button of the round with its keys after the title.
MacButton {
    id: button
    property var keys: []
    labelFont: MacFont.font("callout", Plimsy.textScale, 0, look === "quiet" ? Font.Medium : Font.DemiBold)
    Accessible.role: Accessible.Button
    Accessible.name: text
    contentItem: Row {
        spacing: 4
        Text { text: button.text; font: button.labelFont; color: button.foreground; anchors.verticalCenter: parent.verticalCenter }
        Repeater {
            model: button.keys
            delegate: Text {
                required property string modelData
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(28, implicitWidth)
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                font: MacFont.font("caption", Plimsy.textScale, 0, Font.DemiBold)
                color: button.foreground
            }
        }
    }
}
