import QtQuick
import PlimsyStyle
import PlimsyLinkedInViews

// Confirm every likely match waiting, without touching a phone contact. Cancel and Escape close
// it; "Confirm all" confirms, then closes.
LinkedInSheet {
    id: sheet
    required property LinkedInSheetsView sheets
    objectName: "mac.linkedin.confirmAll"
    title: sheet.sheets.confirmAllTitle
    onBack: sheets.closeConfirmAll()

    LinkedInText { width: parent.width; text: sheet.sheets.confirmAllTitle; style: "headline"; wraps: true }
    LinkedInText { width: parent.width; text: sheet.sheets.word("confirmAllBody"); style: "callout"; color: Color.muted; wraps: true }
    Row {
        anchors.right: parent.right
        spacing: 8
        LinkedInButton { look: "quiet"; text: sheet.sheets.word("cancel"); onClicked: sheet.sheets.closeConfirmAll() }
        LinkedInButton {
            objectName: "mac.linkedin.confirmAll.go"
            look: "pink"; small: true
            text: sheet.sheets.word("confirmAll")
            onClicked: sheet.sheets.confirmAllGo()
        }
    }
}
