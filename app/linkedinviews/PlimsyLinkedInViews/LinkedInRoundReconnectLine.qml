pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyLinkedInViews

// "Also add to Reconnect" under a card: with the box ticked the next answer that keeps the person
// also gives them a reason (picked or typed) or puts them on an outreach topic.
Row {
    id: line
    required property LinkedInSheetsView sheets
    required property LinkedInRoundView round
    spacing: 8

    LinkedInCheckLine {
        objectName: "mac.linkedin.round.reconnect"
        anchors.verticalCenter: parent.verticalCenter
        width: label.implicitWidth + 30
        on: line.round.reconnectOn
        // Its words are drawn by the label, so the name is given here.
        Accessible.name: line.sheets.word("alsoReconnect")
        onToggled: (on) => line.round.reconnectOn = on
        label: Row {
            id: label
            spacing: 4
            LinkedInText { text: line.sheets.word("alsoReconnect"); style: "callout" }
            LinkedInText { text: line.sheets.word("keyR"); style: "caption"; weight: Font.DemiBold; color: Color.muted; width: Math.max(28, implicitWidth) }
        }
    }
    LinkedInButton {
        id: reasonMenuButton
        objectName: "mac.linkedin.round.reason"
        visible: line.round.reconnectOn
        anchors.verticalCenter: parent.verticalCenter
        look: "quiet"
        text: line.round.reasonTitle + " \u2304"
        onClicked: reasonMenu.open()
        MacMenu {
            id: reasonMenu
            y: reasonMenuButton.height
            MacMenuItem { visible: line.round.topics.length > 0; height: visible ? implicitHeight : 0; enabled: false; text: line.sheets.word("outreachLabel") }
            Repeater {
                model: line.round.topics
                delegate: MacMenuItem { required property string modelData; text: modelData; onTriggered: line.round.chooseTopic(modelData) }
            }
            Repeater {
                model: line.round.reasons
                delegate: MacMenuItem { required property string modelData; text: modelData; onTriggered: line.round.chooseReason(modelData) }
            }
        }
    }
    LinkedInSheetField {
        objectName: "mac.linkedin.round.reasonNew"
        visible: line.round.reconnectOn
        anchors.verticalCenter: parent.verticalCenter
        width: 290
        placeholderText: line.sheets.word("newReason")
        text: line.round.reasonTyped
        onTextChanged: line.round.reasonTyped = text
    }
}
