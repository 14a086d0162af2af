pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyComposeViews
import PlimsyOrbitViews

// The group chats the person is in: title, members and last message, and the group buttons;
// at most eight until "+n more" shows them all.
Column {
    id: list
    required property PersonCardModel card
    /// The window's group actions; none: no buttons.
    property GroupActions actions: null
    property bool all: false

    readonly property int shownCount: all ? card.groups.length : Math.min(8, card.groups.length)

    objectName: "mac.orbit.drawer.groups"
    spacing: 8

    Connections {
        target: list.card
        function onRowIdChanged() { list.all = false }
    }

    // By place: another person's card changes the chats shown in place.
    KeyedRows {
        id: shownRows
        key: ""
        rows: afterAFrame.came ? Array.from(list.card.groups).slice(0, list.shownCount) : []
    }
    AfterAFrame { id: afterAFrame }
    Repeater {
        model: shownRows
        Column {
            id: chat
            required property var model
            readonly property var row: model.row
            width: list.width
            spacing: 4
            OrbitText {
                objectName: "mac.orbit.drawer.group.title"
                width: parent.width
                style: "callout"
                wraps: true
                maximumLineCount: 2
                elide: Text.ElideRight
                text: chat.row.title
            }
            OrbitText {
                objectName: "mac.orbit.drawer.group.count"
                width: parent.width
                style: "caption"
                color: Color.muted
                wraps: true
                text: chat.row.line
            }
            GroupActionButtons {
                visible: list.actions !== null
                actions: list.actions
                key: chat.row.key
                groupName: chat.row.title
                stays: false
            }
        }
    }
    OrbitText {
        objectName: "mac.orbit.drawer.groups.more"
        visible: list.card.groups.length >= 9
        style: "caption"
        weight: Font.DemiBold
        color: Color.gold
        text: list.all ? "Show fewer" : "+" + MacCount.of(list.card.groups.length - 8) + " more"
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: list.all = !list.all
        MouseArea {
            anchors.fill: parent
            onClicked: list.all = !list.all
        }
        FocusStop { onActivated: list.all = !list.all }
    }
}
