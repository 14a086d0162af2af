import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyComposeViews

// The send buttons, right-aligned and equally sized: send to everyone separately (when the
// draft has people to send to one by one) and send; stacked when the pane is too narrow.
Item {
    id: controls
    required property ComposePageModel page

    implicitHeight: buttons.implicitHeight

    EqualButtons {
        id: buttons
        objectName: "mac.compose.buttons"
        anchors.right: parent.right
        available: controls.width
        rowSpacing: 12
        stackSpacing: 8

        MacButton {
            objectName: "mac.compose.separately"
            visible: controls.page.showsSeparately
            look: "quiet"
            text: controls.page.separatelyLabel
            enabled: controls.page.canSendSeparately
            onClicked: controls.page.sendSeparately()
        }
        MacButton {
            id: send
            objectName: "mac.compose.send"
            look: "pink"
            text: controls.page.sendLabel
            enabled: controls.page.canSend
            onClicked: controls.page.send()
            contentItem: Item {
                implicitWidth: sendLabel.implicitWidth
                implicitHeight: sendLabel.implicitHeight
                Row {
                id: sendLabel
                anchors.centerIn: parent
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    text: send.text
                    font: send.labelFont
                    color: send.foreground
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: ComposeWords.word("shortcut")
                    font: MacFont.font("caption", Plimsy.textScale, 0, -1)
                    color: send.foreground
                    opacity: 0.8
                }
                }
            }
        }
    }

    Shortcut {
        sequence: "Ctrl+Return"
        enabled: controls.visible && controls.page.canSend && !controls.page.hasQueue
        onActivated: controls.page.send()
    }
}
