pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyComposeViews

// "Who's in it" and the members of a crew or group chat the Composer index names, each with
// its buttons; else the names given, one per line, and the line under them.
Column {
    id: rows
    /// The window's group actions; none: only the names are listed.
    property GroupActions actions: null
    /// "crew:" and the crew's id, or "chat:" and the chat's row id.
    property string key
    property var names: []
    property string namesLeft: ""

    objectName: "mac.group.members"
    spacing: 4

    GroupMembersModel {
        id: memberList
        actions: rows.actions
        key: rows.key
        names: rows.names
        namesLeft: rows.namesLeft
    }

    ComposeText {
        text: ComposeWords.word("threadWho")
        style: "caption"
        weight: Font.DemiBold
        color: Color.muted
    }
    Repeater {
        model: memberList.listsPeople ? memberList : null
        delegate: GroupMemberRow { members: memberList }
    }
    Repeater {
        model: memberList.listsPeople ? [] : rows.names
        delegate: ComposeText {
            required property string modelData
            width: rows.width
            text: modelData
        }
    }
    ComposeText {
        objectName: "mac.group.members.extra"
        visible: text !== ""
        width: rows.width
        text: memberList.extraLine
        style: "caption"
        color: Color.muted
    }
}
