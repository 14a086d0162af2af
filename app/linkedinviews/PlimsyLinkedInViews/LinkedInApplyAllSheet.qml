import QtQuick
import PlimsyStyle
import PlimsyLinkedInViews

// The round's apply-all plan in words: "Apply all" applies it and ends the round; the way back
// (and Escape) returns to the cards.
LinkedInSheet {
    id: sheet
    required property LinkedInSheetsView sheets
    required property LinkedInRoundView round
    objectName: "mac.linkedin.applyAll"
    title: sheet.round.applyAllTitle
    onBack: round.applyAllBack()

    LinkedInText { width: parent.width; text: sheet.round.applyAllTitle; style: "headline"; wraps: true }
    LinkedInText {
        objectName: "mac.linkedin.applyAll.body"
        width: parent.width; text: sheet.round.applyAllBody; style: "callout"; color: Color.muted; wraps: true
    }
    Row {
        anchors.right: parent.right
        spacing: 8
        LinkedInButton {
            objectName: "mac.linkedin.applyAll.review"
            look: "quiet"; text: sheet.sheets.word("reviewAgain")
            onClicked: sheet.round.applyAllBack()
        }
        LinkedInButton {
            objectName: "mac.linkedin.applyAll.go"
            look: "pink"; small: true
            enabled: sheet.round.applyAllCanGo
            text: sheet.sheets.word("applyAll")
            onClicked: sheet.round.applyAllGo()
        }
    }
}
