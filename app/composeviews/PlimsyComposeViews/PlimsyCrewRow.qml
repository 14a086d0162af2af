import QtQuick
import PlimsyStyle
import PlimsyComposeViews

// One crew from the phone: its name and head count, opened to its members, with its buttons.
Column {
    id: row
    required property var crew
    required property CrewsPageModel page

    objectName: "mac.crews.crew"
    spacing: 8
    topPadding: 12
    bottomPadding: 12
    leftPadding: 16
    rightPadding: 16
    Accessible.role: Accessible.Grouping
    Accessible.name: crew.name

    Item {
        width: row.width - 32
        height: Math.max(label.implicitHeight, actions.implicitHeight)
        GroupDisclosure {
            id: arrow
            anchors.verticalCenter: parent.verticalCenter
            open: row.crew.open
            name: row.crew.name
            onClicked: row.page.toggleCrew(row.crew.id)
        }
        Column {
            id: label
            x: arrow.width + 12
            width: parent.width - x - actions.width - 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            ComposeText { width: parent.width; text: row.crew.name; weight: Font.DemiBold }
            ComposeText { text: row.crew.peopleLine; style: "caption"; color: Color.muted }
            TapHandler { onTapped: row.page.toggleCrew(row.crew.id) }
        }
        GroupActionButtons {
            id: actions
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            actions: row.page.actions
            key: row.crew.key
            groupName: row.crew.name
        }
    }
    Loader {
        x: 32
        active: row.crew.open
        visible: active
        sourceComponent: GroupMemberRows {
            width: row.width - 64
            actions: row.page.actions
            key: row.crew.key
            names: row.crew.names
            namesLeft: row.crew.namesLeft
        }
    }
}
