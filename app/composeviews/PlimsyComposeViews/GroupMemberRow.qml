import QtQuick
import PlimsyStyle
import PlimsyComposeViews

// One member of an open crew or group chat, with where the person stands in the draft: the
// "Added" chip when in a group message, the round buttons for a message of their own and the
// together message.
Item {
    id: member
    required property int index
    required property string name
    required property bool hasAddress
    required property bool own
    required property bool together
    required property bool showsAdded
    required property bool showsJust
    required property bool showsTogether
    required property string justLabel
    required property string togetherLabel
    required property string removeLabel
    required property GroupMembersModel members

    objectName: "mac.group.member"
    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(names.implicitHeight, controls.implicitHeight) + 4
    Accessible.role: Accessible.Grouping
    Accessible.name: name

    Column {
        id: names
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - controls.width - 4
        ComposeText {
            width: parent.width
            text: member.name
            style: "callout"
            color: member.hasAddress ? Color.text : Color.muted
        }
        ComposeText {
            visible: !member.hasAddress
            width: parent.width
            text: ComposeWords.word("noNumberHere")
            style: "caption"
            color: Color.muted
        }
    }
    Row {
        id: controls
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        ComposeChip {
            objectName: "mac.group.member.added"
            visible: member.showsAdded
            on: true
            text: ComposeWords.word("added")
            help: member.removeLabel
            onClicked: member.members.removeFromGroups(member.index)
        }
        HeadButton {
            objectName: "mac.group.member.just"
            visible: member.showsJust
            symbol: ComposeWords.word("justSymbol")
            on: member.own
            label: member.justLabel
            enabled: member.hasAddress || member.own
            onClicked: member.members.toggleOwn(member.index)
        }
        HeadButton {
            objectName: "mac.group.member.together"
            visible: member.showsTogether
            symbol: ComposeWords.word("togetherSymbol")
            on: member.together
            label: member.togetherLabel
            enabled: member.hasAddress || member.together
            onClicked: member.members.toggleTogether(member.index)
        }
    }
}
