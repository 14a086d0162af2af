pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// One step of the Guide: its mark (a check once done, else its number), headline and verb, the
// numbered how-to lines, what the user will see, where it works best, and its button or the line
// that says it lives on the phone. Highlighted when it is the level's next step.
DailyCard {
    id: view
    required property var card
    property string youllSeeWords
    signal open()

    objectName: "mac.guide.card." + card.id
    highlighted: card.primary
    Accessible.role: Accessible.Grouping
    Accessible.name: card.headline

    Item {
        width: parent.width
        height: Math.max(mark.y + mark.height, headline.implicitHeight)
        // The mark sits on the headline's first baseline.
        Item {
            id: mark
            y: Math.max(0, headline.baselineOffset - number.baselineOffset)
            width: Math.max(check.width, number.implicitWidth)
            height: number.implicitHeight
            Symbol {
                id: check
                objectName: "mac.guide.card.done"
                visible: view.card.done
                anchors.verticalCenter: parent.verticalCenter
                name: "checkmark"
                size: number.font.pixelSize > 0 ? number.font.pixelSize : number.implicitHeight * 0.8
                color: Color.good
            }
            DailyText {
                id: number
                objectName: "mac.guide.card.number"
                visible: !view.card.done
                style: "headline"
                color: Color.gold
                text: view.card.number
            }
        }
        DailyText {
            id: headline
            x: mark.width + 8
            width: parent.width - x
            style: "title"
            weight: Font.Bold
            wraps: true
            text: view.card.headline
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
    DailyText {
        visible: view.card.verb !== ""
        style: "title3"
        weight: Font.DemiBold
        color: Color.gold
        text: view.card.verb
    }
    Column {
        width: parent.width
        spacing: 4
        Repeater {
            model: view.card.how
            delegate: Row {
                required property string modelData
                required property int index
                width: view.width - 32
                spacing: 8
                DailyText {
                    id: howNumber
                    style: "callout"
                    weight: Font.Bold
                    color: Color.gold
                    text: view.card.howNumbers[parent.index]
                }
                DailyText {
                    width: parent.width - howNumber.implicitWidth - 8
                    style: "callout"
                    wraps: true
                    text: parent.modelData
                }
            }
        }
    }
    DailyText {
        visible: view.card.youllSee !== ""
        width: parent.width
        style: "callout"
        color: Color.muted
        wraps: true
        textFormat: Text.StyledText
        text: "<b>" + DailyMarkup.escaped(view.youllSeeWords) + " </b>" + DailyMarkup.escaped(view.card.youllSee)
    }
    DailyText {
        width: parent.width
        style: "caption"
        color: Color.muted
        wraps: true
        text: view.card.bestOn
    }
    // What stands in the step's way (a kept database that does not open), above its button.
    DailyText {
        objectName: "mac.guide.card.note"
        visible: view.card.note !== ""
        width: parent.width
        style: "callout"
        color: Color.primary
        wraps: true
        text: view.card.note
    }
    MacButton {
        objectName: "mac.guide.card.button"
        visible: view.card.button !== ""
        look: view.card.primary ? "pink" : "pinkOutline"
        small: view.card.primary
        text: view.card.button
        onClicked: view.open()
    }
    DailyText {
        objectName: "mac.guide.card.onIPhone"
        visible: view.card.button === "" && view.card.onIPhone !== ""
        width: parent.width
        style: "callout"
        color: Color.muted
        wraps: true
        text: view.card.onIPhone
    }
}
