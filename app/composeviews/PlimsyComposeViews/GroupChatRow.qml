import QtQuick
import PlimsyStyle
import PlimsyComposeViews

// One Messages group chat of this computer: its star, title and activity line; opened, its
// members, its messages of the last 90 days and whether it is starred.
Column {
    id: row
    required property var chat
    required property CrewsPageModel page

    objectName: "mac.crews.chat"
    spacing: 8
    topPadding: 12
    bottomPadding: 12
    leftPadding: 16
    rightPadding: 16
    Accessible.role: Accessible.Grouping
    Accessible.name: chat.title

    Item {
        width: row.width - 32
        height: Math.max(label.implicitHeight, actions.implicitHeight, star.implicitHeight)
        GroupDisclosure {
            id: arrow
            anchors.verticalCenter: parent.verticalCenter
            open: row.chat.open
            name: row.chat.title
            onClicked: row.page.toggleChat(row.chat.id)
        }
        StarButton {
            id: star
            x: arrow.width + 12
            anchors.verticalCenter: parent.verticalCenter
            pinned: row.chat.pinned
            title: row.chat.title
            onClicked: row.page.toggleStar(row.chat.id)
        }
        Column {
            id: label
            x: star.x + star.width + 12
            width: parent.width - x - actions.width - 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            ComposeText {
                width: parent.width
                text: row.chat.title
                weight: Font.DemiBold
                color: row.chat.named ? Color.text : Color.muted
                // A chat's name from outside may be of any length: two lines at most.
                wraps: true
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            ComposeText {
                width: parent.width
                text: row.chat.line
                style: "caption"
                color: Color.muted
                wraps: true
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            TapHandler { onTapped: row.page.toggleChat(row.chat.id) }
        }
        GroupActionButtons {
            id: actions
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            actions: row.page.actions
            key: row.chat.key
            groupName: row.chat.title
        }
    }
    Loader {
        x: 78
        active: row.chat.open
        visible: active
        sourceComponent: Column {
            width: row.width - 110
            spacing: 4
            GroupMemberRows {
                width: parent.width
                actions: row.page.actions
                key: row.chat.key
                names: row.chat.names
                namesLeft: row.chat.namesLeft
            }
            ComposeText { text: row.chat.activity; style: "caption"; color: Color.muted }
            ComposeText {
                text: row.chat.pinned ? ComposeWords.word("starred") : ComposeWords.word("notStarred")
                style: "caption"
                color: row.chat.pinned ? Color.gold : Color.muted
            }
        }
    }
}
