import QtQuick
import PlimsyStyle

// What the pills and marks of the LinkedIn page mean. Fixed content; "Close" and Escape close it.
LinkedInSheet {
    id: sheet
    required property QtObject sheets
    objectName: "mac.linkedin.legend"
    onBack: sheets.closeLegend()

    LinkedInText { text: sheet.sheets.word("legendTitle"); style: "headline" }
    Repeater {
        model: [["legendMessagesPill", "legendMessages"], ["pillEndorsedYou", "legendEndorsedYou"],
                ["pillYouEndorsed", "legendYouEndorsed"], ["legendEmployerPill", "legendEmployer"],
                ["pillEmail", "legendEmail"]]
        delegate: Row {
            required property var modelData
            spacing: 12
            LinkedInText { width: 110; text: sheet.sheets.word(modelData[0]); style: "callout"; weight: Font.DemiBold; color: Color.gold }
            LinkedInText { text: sheet.sheets.word(modelData[1]); style: "callout" }
        }
    }
    Row {
        spacing: 12
        Item { width: 110; height: noPhone.height; NoPhoneMark { id: noPhone } }
        LinkedInText { anchors.verticalCenter: parent.verticalCenter; text: sheet.sheets.word("legendNotInPhone"); style: "callout" }
    }
    Row {
        spacing: 12
        Item { width: 110; height: blueBox.height; LinkedInBothBox { id: blueBox; confirmed: true } }
        LinkedInText { anchors.verticalCenter: parent.verticalCenter; text: sheet.sheets.word("legendConfirmed"); style: "callout" }
    }
    Row {
        spacing: 12
        Item { width: 110; height: greyBox.height; LinkedInBothBox { id: greyBox; confirmed: false } }
        LinkedInText { anchors.verticalCenter: parent.verticalCenter; text: sheet.sheets.word("legendPending"); style: "callout" }
    }
    Item {
        width: parent.width
        height: closeButton.height
        LinkedInButton {
            id: closeButton
            anchors.right: parent.right
            objectName: "mac.linkedin.legend.close"
            look: "quiet"
            text: sheet.sheets.word("close")
            onClicked: sheet.sheets.closeLegend()
        }
    }
}
