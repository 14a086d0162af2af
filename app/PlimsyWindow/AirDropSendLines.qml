import QtQuick
import PlimsyStyle
import PlimsyWindow

// The head start's read-and-send lines: what the last read or send produced, the read or send
// button, "Send everything" and "Show the file", the send's result, and where to look on the
// phone while the file is offered. Every decision is the app model's.
Column {
    id: lines

    required property FirstOpenModel firstOpen
    readonly property var words: firstOpen.words

    width: parent ? parent.width : implicitWidth
    spacing: 8

    StepText {
        objectName: "mac.result"
        visible: text !== ""
        text: lines.firstOpen.sendStatusLine
    }

    Row {
        spacing: 8
        topPadding: 4

        StepButton {
            id: mainButton
            objectName: "mac.send.main"
            anchors.verticalCenter: parent.verticalCenter
            look: "pink"
            text: lines.firstOpen.mainButtonTitle
            enabled: lines.firstOpen.mainButtonEnabled
            onClicked: lines.firstOpen.pressMainButton()
        }
        // Return presses the main button, the window's default one, while no code is typed.
        Shortcut {
            sequences: ["Return", "Enter"]
            enabled: lines.visible && mainButton.enabled && !lines.firstOpen.showsCodeEntry
            onActivated: lines.firstOpen.pressMainButton()
        }
        StepButton {
            objectName: "mac.send.everything"
            anchors.verticalCenter: parent.verticalCenter
            visible: lines.firstOpen.showsSendEverything
            text: lines.words.sendEverything
            enabled: lines.firstOpen.model.canSend
            onClicked: lines.firstOpen.sendEverything()
        }
        StepButton {
            objectName: "mac.send.showFile"
            anchors.verticalCenter: parent.verticalCenter
            text: lines.words.showTheFile
            enabled: lines.firstOpen.model.hasPrepared
            onClicked: lines.firstOpen.showTheFile()
        }
        Spinner {
            anchors.verticalCenter: parent.verticalCenter
            visible: lines.firstOpen.model.phase === "reading"
        }
    }

    StepText {
        objectName: "mac.sendsByAirDrop"
        visible: lines.firstOpen.showsSendsCaption
        textStyle: "caption"
        text: lines.words.sendsByAirDrop
    }

    // The send's result: sent, or the failure in the model's words; never both.
    Row {
        objectName: "mac.send.sent"
        visible: lines.firstOpen.sendResult === "sent"
        spacing: 6
        Accessible.role: Accessible.StaticText
        Accessible.name: lines.words.sent
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark"
            color: Color.good
            size: MacFont.pointSize("body", Plimsy.textScale, 1)
        }
        StepText {
            width: implicitWidth
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "body"
            text: lines.words.sent
            color: Color.good
        }
    }
    StepText {
        objectName: "mac.send.failed"
        visible: lines.firstOpen.sendResult === "failed"
        textStyle: "body"
        text: lines.firstOpen.sendResultText
        color: Color.primary
    }

    StepText {
        objectName: "mac.airDropHint"
        visible: lines.firstOpen.showsHint
        textStyle: "headline"
        textFormat: Text.StyledText
        text: lines.words.hintBefore + "<font color=\"" + Color.primary + "\">" + lines.words.hintApp + "</font>"
              + lines.words.hintAfter
        color: Color.text
        Accessible.name: lines.words.hint
    }
}
