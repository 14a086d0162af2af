import QtQuick
import PlimsyStyle
import PlimsyLinkedInViews

// Confirm and update the people ticked in the table. Return confirms; the way back (and Escape)
// goes through the same people one by one in the round.
LinkedInSheet {
    id: sheet
    required property LinkedInSheetsView sheets
    objectName: "mac.linkedin.confirmTicked"
    title: sheet.sheets.confirmTickedTitle
    hasForward: true
    onBack: sheets.confirmTickedReview()
    onForward: sheets.confirmTickedGo()

    LinkedInText { width: parent.width; text: sheet.sheets.confirmTickedTitle; style: "headline"; wraps: true }
    LinkedInText {
        objectName: "mac.linkedin.confirmTicked.body"
        width: parent.width; text: sheet.sheets.confirmTickedBody; style: "callout"; color: Color.muted; wraps: true
    }
    Row {
        anchors.right: parent.right
        spacing: 8
        LinkedInButton {
            objectName: "mac.linkedin.confirmTicked.review"
            look: "quiet"; text: sheet.sheets.word("reviewIndividually")
            onClicked: sheet.sheets.confirmTickedReview()
        }
        LinkedInButton {
            objectName: "mac.linkedin.confirmTicked.go"
            look: "pink"; small: true
            enabled: sheet.sheets.confirmTickedCanGo
            text: sheet.sheets.confirmTickedGoText
            onClicked: sheet.sheets.confirmTickedGo()
        }
    }
}
