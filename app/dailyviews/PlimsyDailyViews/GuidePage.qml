pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// The Guide page: its title, the four level tabs and the chosen level's step cards in as many
// columns of at least 400 points as fit. `page` is MacGuidePageModel.
DailyPage {
    id: root
    objectName: "mac.guide"
    maxWidth: 100000

    readonly property MacGuidePageModel guide: page as MacGuidePageModel
    readonly property var words: guide.words

    Column {
        width: parent.width
        spacing: 4
        DailyText {
            style: "title2"
            weight: Font.Bold
            text: root.words.title
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        DailyText { style: "callout"; color: Color.muted; text: root.words.lead }
    }

    // Level tabs.
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: root.guide.tabs
            delegate: Rectangle {
                id: tab
                required property var modelData
                // The tabs' values carry no id: each says which level it is.
                readonly property string focusSubject: modelData.level
                objectName: "mac.guide.level." + modelData.level
                implicitWidth: tabText.implicitWidth + 24
                implicitHeight: tabText.implicitHeight + 16
                radius: 8
                color: modelData.selected ? Color.primary : Color.surface
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.title
                Accessible.selected: modelData.selected
                TapHandler { onTapped: root.guide.selectLevel(tab.modelData.level) }
                FocusStop { onActivated: root.guide.selectLevel(tab.modelData.level) }
                Column {
                    id: tabText
                    x: 12
                    y: 8
                    spacing: 2
                    DailyText {
                        style: "callout"
                        weight: Font.DemiBold
                        color: tab.modelData.selected ? Color.onPrimary : Color.text
                        text: tab.modelData.title
                    }
                    Row {
                        spacing: 4
                        visible: tab.modelData.aim !== "" || tab.modelData.progress !== ""
                        DailyText {
                            visible: text !== ""
                            style: "caption"
                            color: tab.modelData.selected ? Color.onPrimary : Color.muted
                            text: tab.modelData.aim
                        }
                        DailyText {
                            objectName: "mac.guide.level.progress"
                            visible: text !== ""
                            style: "caption"
                            color: tab.modelData.selected ? Color.onPrimary : Color.muted
                            text: tab.modelData.progress
                        }
                    }
                }
            }
        }
    }

    // The level's cards: adaptive columns of at least 400 points, 12 apart, cells at their top.
    Flow {
        id: cards
        readonly property int columns: Math.max(1, Math.floor((width + 12) / (400 + 12)))
        readonly property real cellWidth: (width - 12 * (columns - 1)) / columns
        width: parent.width
        spacing: 12
        Repeater {
            model: root.guide.cards
            delegate: GuideCardView {
                required property var modelData
                width: cards.cellWidth
                card: modelData
                youllSeeWords: root.words.youllSee
                onOpen: root.guide.openCard(modelData.id)
            }
        }
    }
}
