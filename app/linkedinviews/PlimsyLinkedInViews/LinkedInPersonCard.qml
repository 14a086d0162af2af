import QtQuick
import PlimsyStyle
import PlimsyLinkedInViews

// The card of a connection who has no placed phone card: who they are, the pills, the reason
// and tags kept for them, their actions, and the placer inside the sheet for someone only on
// LinkedIn. "Close" and Escape close it.
LinkedInSheet {
    id: sheet
    required property LinkedInSheetsView sheets
    required property LinkedInPersonView person
    objectName: "mac.linkedin.person"
    title: sheet.person.name
    onBack: person.close()

    Row {
        width: parent.width
        spacing: 8
        // A long name ends in an ellipsis within the card, the mark beside it.
        LinkedInText {
            objectName: "mac.linkedin.person.name"
            width: Math.min(implicitWidth, parent.width - noPhone.width - parent.spacing)
            text: sheet.person.name
            style: "headline"
        }
        NoPhoneMark { id: noPhone; anchors.verticalCenter: parent.verticalCenter }
    }
    LinkedInText { width: parent.width; text: sheet.person.companyTitle; style: "callout"; color: Color.muted; wraps: true }
    LinkedInText { width: parent.width; text: sheet.person.known; style: "callout"; color: Color.muted; wraps: true }
    LinkedInPills { width: parent.width; pills: sheet.person.pills; spoken: sheet.person.pillsSpoken; onLegend: sheet.person.showLegend() }
    LinkedInText { visible: sheet.person.about !== ""; text: sheet.person.about; style: "callout"; weight: Font.DemiBold; color: Color.muted }
    LinkedInText {
        objectName: "mac.linkedin.sheet.tags"
        visible: sheet.person.tags !== ""
        width: parent.width; text: sheet.person.tags; style: "callout"; color: Color.muted; wraps: true
    }
    Flow {
        objectName: "mac.linkedin.person.actions"
        width: parent.width
        spacing: 8
        Repeater {
            model: sheet.person.actions
            delegate: LinkedInButton {
                required property var modelData
                objectName: "mac.linkedin.person." + modelData.item
                look: modelData.pink ? "pink" : "quiet"
                small: modelData.pink
                enabled: modelData.enabled
                text: modelData.title
                onClicked: sheet.person.act(modelData.item)
            }
        }
    }
    Loader {
        active: sheet.person.placer !== null
        sourceComponent: LinkedInOnlyPlacer { sheets: sheet.sheets; placerView: sheet.person.placer }
    }
    Item {
        width: parent.width
        height: closeButton.height
        LinkedInButton {
            id: closeButton
            anchors.right: parent.right
            look: "quiet"; text: sheet.sheets.word("close")
            onClicked: sheet.person.close()
        }
    }
}
