import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// The Home page: the dated header, the book in counts, what moved in this update, the Guide's
// next step, the Reconnect today card and the Match & update tile. `page` is MacHomePageModel.
DailyPage {
    id: root
    objectName: "mac.home"

    readonly property MacHomePageModel home: page as MacHomePageModel
    readonly property var words: home.words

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
            text: root.home.header
        }
    }

    BookCountsBlock {
        width: parent.width
        home: root.home
    }

    // What moved.
    Rectangle {
        objectName: "mac.home.whatMoved"
        visible: root.home.whatMoved !== ""
        width: parent.width
        implicitHeight: whatMovedText.implicitHeight + 32
        radius: 12
        color: Color.surface
        border.width: 1
        border.color: Color.gold
        Accessible.role: Accessible.Grouping
        Accessible.name: root.words.whatMovedLead + " " + root.home.whatMoved

        DailyText {
            id: whatMovedText
            x: 16
            y: 16
            width: parent.width - 32 - close.width - 12
            style: "callout"
            wraps: true
            textFormat: Text.StyledText
            text: "<b>" + DailyMarkup.escaped(root.words.whatMovedLead) + " </b>" + DailyMarkup.escaped(root.home.whatMoved)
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
            TapHandler { onTapped: root.home.closeWhatMoved() }
            FocusStop { onActivated: root.home.closeWhatMoved() }
        }
    }

    // The Guide's next step.
    DailyCard {
        objectName: "mac.home.next"

        DailyText {
            visible: root.home.hasNext && root.home.nextLine !== ""
            style: "caption"
            weight: Font.DemiBold
            color: Color.gold
            text: root.home.nextLine
        }
        DailyText {
            objectName: "mac.home.next.headline"
            visible: root.home.hasNext
            width: parent.width
            style: "title"
            weight: Font.Bold
            wraps: true
            text: root.home.nextHeadline
        }
        DailyText {
            visible: root.home.hasNext && root.home.nextVerb !== ""
            style: "title3"
            weight: Font.DemiBold
            color: Color.gold
            text: root.home.nextVerb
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
                    visible: root.home.hasNext && root.home.nextButton !== ""
                    look: "pink"
                    small: true
                    text: root.home.nextButton
                    onClicked: root.home.performNext()
                }
                DailyText {
                    objectName: "mac.home.next.onIPhone"
                    visible: root.home.hasNext && root.home.nextButton === "" && root.home.nextOnIPhone !== ""
                    style: "callout"
                    color: Color.muted
                    text: root.home.nextOnIPhone
                }
                DailyText {
                    objectName: "mac.home.allDone"
                    visible: !root.home.hasNext
                    style: "callout"
                    color: Color.muted
                    text: root.words.allStepsDone
                }
            }
            DailyLink {
                id: guideLink
                // The all-done line's link carries no identifier of its own.
                objectName: root.home.hasNext ? "mac.home.guideLink" : ""
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                color: Color.primary
                text: root.words.guideLink
                onClicked: root.home.openGuide()
            }
        }
        MacButton {
            objectName: "mac.home.placeMore"
            visible: root.home.placeMore !== ""
            look: "pinkOutline"
            text: root.home.placeMore
            onClicked: root.home.placePeople()
        }
    }

    ReconnectTodayCard {
        width: parent.width
        home: root.home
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
            TapHandler { onTapped: root.home.openMatchUpdate() }
            FocusStop { onActivated: root.home.openMatchUpdate() }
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
                    text: root.home.matchUpdateLine
                }
            }
        }
    }
}
