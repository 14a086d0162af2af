import QtQuick
import PlimsyStyle
import PlimsyLinkedInViews

// Sets one reconnect reason on the ticked rows, or on the one row that asked: pick a reason in
// use or type one; "Add <n> to Reconnect" (Return) sets it, Cancel and Escape close.
LinkedInSheet {
    id: sheet
    required property LinkedInSheetsView sheets
    required property LinkedInReasonView reasonView
    objectName: "mac.linkedin.reason"
    title: sheet.reasonView.title
    hasForward: true
    onBack: reasonView.cancel()
    onForward: reasonView.add()

    LinkedInText { text: sheet.reasonView.title; style: "headline" }
    LinkedInText { width: parent.width; text: sheet.reasonView.lead; style: "callout"; color: Color.muted; wraps: true }
    LinkedInReasonPicker {
        width: parent.width
        reasonView: sheet.reasonView
        placeholder: sheet.sheets.word("newReason")
    }
    Row {
        anchors.right: parent.right
        spacing: 8
        LinkedInButton { look: "quiet"; text: sheet.sheets.word("cancel"); onClicked: sheet.reasonView.cancel() }
        LinkedInButton {
            objectName: "mac.linkedin.reason.add"
            look: "pink"; small: true
            enabled: sheet.reasonView.canAdd
            text: sheet.reasonView.addText
            onClicked: sheet.reasonView.add()
        }
    }
}
