import QtQuick
import PlimsyStyle
import PlimsyLinkedInViews

// The match-and-update round: one card at a time, answered by its buttons or keys, with "Update
// all", "Confirm all", the linking panel and the done text; "Done" and Escape close it. Hosts the
// apply-all and confirm-all sheets.
LinkedInSheet {
    id: sheet
    required property LinkedInSheetsView sheets
    required property LinkedInRoundView round
    objectName: "mac.linkedin.round"
    title: sheet.sheets.word("matchUpdateTitle")
    width: 900
    onBack: round.done()
    Component.onCompleted: round.appear()

    // The one-key answers, read from the window wherever the focus is, unless a field is typed in.
    LinkedInRoundKeyReader {
        visible: false
        handle: (name) => sheet.round.handleName(name)
    }

    Item {
        width: parent.width
        height: Math.max(title.height, updateAll.height)
        Row {
            spacing: 8
            anchors.verticalCenter: parent.verticalCenter
            LinkedInText { id: title; text: sheet.sheets.word("matchUpdateTitle"); style: "headline" }
            LinkedInText {
                objectName: "mac.linkedin.round.progress"
                anchors.verticalCenter: parent.verticalCenter
                visible: sheet.round.hasCard
                text: sheet.round.progress; style: "caption"; color: Color.muted
                // Each next card is told as it comes, as a toast is: where the round stands and
                // whose card it is.
                Accessible.role: Accessible.AlertMessage
                Accessible.name: sheet.round.hasCard ? text + ": " + sheet.round.name : ""
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            LinkedInButton {
                id: updateAll
                objectName: "mac.linkedin.round.updateAll"
                visible: sheet.round.updateAllText !== ""
                look: "pinkOutline"; text: sheet.round.updateAllText
                onClicked: sheet.round.updateAll()
            }
            LinkedInButton {
                objectName: "mac.linkedin.round.confirmAll"
                visible: sheet.round.confirmAllText !== ""
                look: "quiet"; text: sheet.round.confirmAllText
                onClicked: sheet.round.openConfirmAll()
            }
        }
    }
    Loader {
        width: parent.width
        active: sheet.round.panelOpen
        visible: active
        sourceComponent: LinkedInRoundPanel { sheets: sheet.sheets; round: sheet.round }
    }
    Loader {
        width: parent.width
        active: !sheet.round.panelOpen && sheet.round.hasCard
        visible: active
        sourceComponent: LinkedInRoundCard { sheets: sheet.sheets; round: sheet.round }
    }
    LinkedInText {
        objectName: "mac.linkedin.round.doneText"
        visible: !sheet.round.panelOpen && !sheet.round.hasCard
        text: sheet.sheets.word("updateRoundDone"); style: "callout"; color: Color.muted
    }
    LinkedInText {
        width: parent.width; text: sheet.sheets.word("updateRoundFoot"); style: "caption"; color: Color.muted; wraps: true
        Accessible.name: sheet.sheets.word("updateRoundFootSpoken")
    }
    Item {
        width: parent.width
        height: doneButton.height
        LinkedInButton { id: doneButton; anchors.right: parent.right; objectName: "mac.linkedin.round.done"; look: "quiet"; text: sheet.sheets.word("done"); onClicked: sheet.round.done() }
    }
    Loader {
        active: sheet.round.applyAllOpen
        sourceComponent: LinkedInApplyAllSheet { sheets: sheet.sheets; round: sheet.round }
    }
    Loader {
        active: sheet.sheets.confirmAllOpen
        sourceComponent: LinkedInConfirmAllSheet { sheets: sheet.sheets }
    }
}
