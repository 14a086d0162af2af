import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// The Home page: the dated header, the book in counts, what moved in this update, the Guide's
// next step, the Reconnect today card and the Match & update tile. `page` is MacHomePageModel.
DailyPage {
    id: root
    objectName: "mac.home"

    readonly property var words: page.words

    // Header.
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
        DailyText {
            objectName: "mac.home.header"
            style: "callout"
            color: Color.muted
            text: root.page.header
        }
    }

    BookCountsBlock {
        width: parent.width
        home: root.page
    }

    // What moved.
    Rectangle {
        objectName: "mac.home.whatMoved"
        visible: root.page.whatMoved !== ""
        width: parent.width
        implicitHeight: whatMovedText.implicitHeight + 32
        radius: 12
        color: Color.surface
        border.width: 1
        border.color: Color.gold
        Accessible.role: Accessible.Grouping
        Accessible.name: root.words.whatMovedLead + " " + root.page.whatMoved

        DailyText {
            id: whatMovedText
            x: 16
            y: 16
            width: parent.width - 32 - close.width - 12
            style: "callout"
            wraps: true
            textFormat: Text.StyledText
            text: "<b>" + DailyMarkup.escaped(root.words.whatMovedLead) + " </b>" + DailyMarkup.escaped(root.page.whatMoved)
        }
        Symbol {
            id: close
            objectName: "mac.home.whatMoved.close"
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 16
            name: "xmark"
            size: 14 * Plimsy.textScale
            color: Color.dim
            Accessible.ignored: false
            Accessible.role: Accessible.Button
            Accessible.name: root.words.close
            TapHandler { onTapped: root.page.closeWhatMoved() }
            FocusStop { onActivated: root.page.closeWhatMoved() }
        }
    }

    // The Guide's next step.
    DailyCard {
        objectName: "mac.home.next"

        DailyText {
            visible: root.page.hasNext && root.page.nextLine !== ""
            style: "caption"
            weight: Font.DemiBold
            color: Color.gold
            text: root.page.nextLine
        }
        DailyText {
            objectName: "mac.home.next.headline"
            visible: root.page.hasNext
            width: parent.width
            style: "title"
            weight: Font.Bold
            wraps: true
            text: root.page.nextHeadline
        }
        DailyText {
            visible: root.page.hasNext && root.page.nextVerb !== ""
            style: "title3"
            weight: Font.DemiBold
            color: Color.gold
            text: root.page.nextVerb
        }
        Item {
            width: parent.width
            height: Math.max(action.height, guideLink.implicitHeight)
            Item {
                id: action
                anchors.verticalCenter: parent.verticalCenter
                width: childrenRect.width
                height: childrenRect.height
                MacButton {
                    objectName: "mac.home.next.button"
                    visible: root.page.hasNext && root.page.nextButton !== ""
                    look: "pink"
                    small: true
                    text: root.page.nextButton
                    onClicked: root.page.performNext()
                }
                DailyText {
                    objectName: "mac.home.next.onIPhone"
                    visible: root.page.hasNext && root.page.nextButton === "" && root.page.nextOnIPhone !== ""
                    style: "callout"
                    color: Color.muted
                    text: root.page.nextOnIPhone
                }
                DailyText {
                    objectName: "mac.home.allDone"
                    visible: !root.page.hasNext
                    style: "callout"
                    color: Color.muted
                    text: root.words.allStepsDone
                }
            }
            DailyLink {
                id: guideLink
                // The all-done line's link carries no identifier of its own.
                objectName: root.page.hasNext ? "mac.home.guideLink" : ""
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                color: Color.primary
                text: root.words.guideLink
                onClicked: root.page.openGuide()
            }
        }
        MacButton {
            objectName: "mac.home.placeMore"
            visible: root.page.placeMore !== ""
            look: "pinkOutline"
            text: root.page.placeMore
            onClicked: root.page.placePeople()
        }
    }

    ReconnectTodayCard {
        width: parent.width
        home: root.page
    }

    // Rounds.
    Column {
        objectName: "mac.home.rounds"
        width: parent.width
        spacing: 8
        DailyText { style: "headline"; text: root.words.rounds }
        Rectangle {
            objectName: "mac.home.matchUpdate"
            width: 220
            implicitHeight: tile.implicitHeight + 32
            radius: 12
            color: Color.surface
            border.width: 1
            border.color: Color.line
            Accessible.role: Accessible.Button
            Accessible.name: root.words.matchUpdate
            TapHandler { onTapped: root.page.openMatchUpdate() }
            FocusStop { onActivated: root.page.openMatchUpdate() }
            Column {
                id: tile
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 4
                DailyText { style: "body"; weight: Font.DemiBold; text: root.words.matchUpdate }
                DailyText {
                    objectName: "mac.home.matchUpdate.line"
                    width: parent.width
                    style: "callout"
                    color: Color.muted
                    wraps: true
                    text: root.page.matchUpdateLine
                }
            }
        }
    }
}
