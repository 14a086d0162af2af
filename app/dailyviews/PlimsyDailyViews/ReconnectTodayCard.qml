pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// The Reconnect today card: its title and "See all ›", then, once the Reconnect model has built
// its page, the first people of its Today section (or "Nobody today.") and the page's quiet line
// while it is not live.
DailyCard {
    id: card
    required property MacHomePageModel home

    readonly property var words: home.words
    objectName: "mac.home.reconnect"
    Accessible.role: Accessible.Grouping
    Accessible.name: words.reconnectToday

    Item {
        width: parent.width
        height: Math.max(title.implicitHeight, seeAll.implicitHeight)
        DailyText {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            style: "headline"
            text: card.words.reconnectToday
        }
        DailyLink {
            id: seeAll
            objectName: "mac.home.reconnect.seeAll"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            color: Color.primary
            text: card.words.seeAll
            onClicked: card.home.seeAllReconnect()
        }
    }

    Repeater {
        id: rows
        model: card.home.reconnectRows
        delegate: ReconnectTodayRow {
            width: parent ? parent.width : 0
            home: card.home
        }
    }
    DailyText {
        objectName: "mac.home.reconnect.nobody"
        visible: card.home.reconnectShown && rows.count === 0
        style: "callout"
        color: Color.muted
        text: card.words.nobodyToday
    }
    DailyText {
        objectName: "mac.home.reconnect.quiet"
        visible: text !== ""
        width: parent.width
        style: "caption"
        color: Color.muted
        wraps: true
        textFormat: Text.PlainText
        text: card.home.reconnectQuiet
    }
}
