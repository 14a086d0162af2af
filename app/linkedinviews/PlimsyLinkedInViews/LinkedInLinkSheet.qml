pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyLinkedInViews

// Link one LinkedIn row to a card in the phone: the search starts on the row's name; Return
// links the first card; Cancel and Escape close it.
LinkedInSheet {
    id: sheet
    required property LinkedInSheetsView sheets
    required property LinkedInLinkView link
    objectName: "mac.linkedin.link"
    title: sheet.link.title
    onBack: sheets.closeLink()

    LinkedInText { width: parent.width; text: sheet.link.title; style: "headline"; wraps: true }
    LinkedInText { width: parent.width; text: sheet.sheets.word("linkLead"); style: "callout"; color: Color.muted; wraps: true }
    LinkedInSheetField {
        id: search
        objectName: "mac.linkedin.link.search"
        width: parent.width
        placeholderText: sheet.sheets.word("searchContacts")
        text: sheet.link.query
        onTextChanged: sheet.link.query = text
        onSubmitted: sheet.link.submit()
        Keys.onEscapePressed: sheet.back()
        Component.onCompleted: forceActiveFocus()
    }
    LinkedInText {
        visible: sheet.link.results.length === 0
        text: sheet.sheets.word("noCardFound"); style: "callout"; color: Color.muted
    }
    Repeater {
        model: sheet.link.results
        delegate: FocusButton {
            id: cardButton
            required property var modelData
            objectName: "mac.linkedin.link.card"
            width: sheet.availableWidth
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            contentItem: LinkedInText { text: cardButton.modelData.label; style: "callout"; color: Color.primary; Accessible.ignored: true }
            onClicked: sheet.link.pick(modelData.id)
        }
    }
    Item {
        width: parent.width
        height: cancelButton.height
        LinkedInButton {
            id: cancelButton
            anchors.right: parent.right
            look: "quiet"; text: sheet.sheets.word("cancel")
            onClicked: sheet.link.cancel()
        }
    }
}
