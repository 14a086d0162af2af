import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyComposeViews

// The send buttons, right-aligned and equally sized: send to everyone separately (when the
// draft has people to send to one by one) and send; stacked when the pane is too narrow. Send
// shows its shortcut where the pane has room for it: at the largest text in a small window the
// search beside the pane keeps its hint on one line, and Send its words whole.
Item {
    id: controls
    required property ComposePageModel page

    implicitHeight: buttons.implicitHeight
    /// The least width of the buttons stacked, without Send's shortcut: none while they are hidden.
    readonly property real leastWidth: visible ? Math.max(separately.visible ? separately.implicitWidth : 0,
                                                          sendWords.implicitWidth + send.leftPadding + send.rightPadding)
                                               : 0
    readonly property bool shortcutFits: controls.width >= sendWords.implicitWidth + sendLabel.spacing
                                         + shortcutWords.implicitWidth + send.leftPadding + send.rightPadding

    EqualButtons {
        id: buttons
        objectName: "mac.compose.buttons"
        anchors.right: parent.right
        available: controls.width
        rowSpacing: 12
        stackSpacing: 8

        MacButton {
            id: separately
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
                    id: sendWords
                    textFormat: Text.PlainText
                    text: send.text
                    font: send.labelFont
                    color: send.foreground
                }
                Text {
                    id: shortcutWords
                    visible: controls.shortcutFits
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
