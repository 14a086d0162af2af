import QtQuick
import PlimsyStyle

// The Reconnect today card: its title and "See all ›". Today's people join under the title once
// the Reconnect model builds its page; until then the card is its header alone.
DailyCard {
    id: card
    required property QtObject home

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
}
