pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyLinkedInViews

// What the pills and marks of the LinkedIn page mean. Fixed content; "Close" and Escape close it.
LinkedInSheet {
    id: sheet
    required property LinkedInSheetsView sheets
    objectName: "mac.linkedin.legend"
    title: sheet.sheets.word("legendTitle")
    onBack: sheets.closeLegend()

    // The frame of the samples, 110 wide at the standard text size.
    component LegendRow: Row {
        id: legendRow
        property alias sample: sampleHolder.data
        property string meaning
        readonly property real sampleWidth: Math.round(110 * Plimsy.textScale)
        width: parent ? parent.width : 0
        spacing: 12
        Item {
            id: sampleHolder
            anchors.verticalCenter: parent.verticalCenter
            width: legendRow.sampleWidth
            height: childrenRect.height
        }
        LinkedInText {
            anchors.verticalCenter: parent.verticalCenter
            width: legendRow.width - legendRow.sampleWidth - 12
            text: legendRow.meaning
            style: "callout"
            wraps: true
        }
    }

    LinkedInText { text: sheet.sheets.word("legendTitle"); style: "headline" }
    Repeater {
        model: [["legendMessagesPill", "legendMessages"], ["pillEndorsedYou", "legendEndorsedYou"],
                ["pillYouEndorsed", "legendYouEndorsed"], ["legendEmployerPill", "legendEmployer"],
                ["pillEmail", "legendEmail"]]
        delegate: LegendRow {
            id: meaningRow
            required property var modelData
            meaning: sheet.sheets.word(modelData[1])
            // The envelope's sample is not read out: its meaning beside it says it.
            sample: LinkedInText { text: sheet.sheets.word(meaningRow.modelData[0]); style: "callout"; weight: Font.DemiBold; color: Color.gold; Accessible.ignored: meaningRow.modelData[0] === "pillEmail" }
        }
    }
    LegendRow { meaning: sheet.sheets.word("legendNotInPhone"); sample: NoPhoneMark { size: Math.round(Marks.nameSize * Plimsy.textScale) } }
    LegendRow { meaning: sheet.sheets.word("legendConfirmed"); sample: LinkedInBothBox { confirmed: true; size: Math.round(Marks.nameSize * Plimsy.textScale) } }
    LegendRow { meaning: sheet.sheets.word("legendPending"); sample: LinkedInBothBox { confirmed: false; size: Math.round(Marks.nameSize * Plimsy.textScale) } }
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
