import QtQuick
import PlimsyStyle
import PlimsyComposeViews

// One crew, tag, group chat or person of the target list. A crew or chat opens its member list
// by its arrow or its label; a person has the two round buttons, every other target the add chip.
Column {
    id: row
    required property string targetId
    required property string title
    required property string line
    required property bool openable
    required property bool person
    required property bool open
    required property bool added
    required property bool canAdd
    required property bool own
    required property bool together
    required property string personName
    required property ComposePageModel page

    objectName: "mac.compose.target." + targetId
    // The list hands the keys to its current row: it is spoken by its title and ringed.
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    width: ListView.view ? ListView.view.width : implicitWidth
    spacing: 4
    topPadding: 4
    bottomPadding: 4

    Item {
        width: row.width
        height: Math.max(head.implicitHeight, controls.implicitHeight)
        FocusRing {
            shown: row.activeFocus
            controlRadius: 6
        }

        Row {
            id: head
            spacing: 8
            width: parent.width - controls.width - 8
            anchors.verticalCenter: parent.verticalCenter

            GroupDisclosure {
                id: disclosure
                visible: row.openable
                anchors.verticalCenter: parent.verticalCenter
                open: row.open
                name: row.title
                onClicked: row.page.togglePick(row.targetId)
            }
            Column {
                id: label
                width: head.width - (row.openable ? disclosure.width + head.spacing : 0)
                // Both wrap rather than cut a chat's names short in the narrow pane, to two lines:
                // a name from outside may be of any length.
                ComposeText {
                    objectName: "mac.compose.target.title." + row.targetId
                    width: parent.width
                    text: row.title
                    weight: Font.DemiBold
                    wraps: true
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                ComposeText {
                    objectName: "mac.compose.target.line." + row.targetId
                    width: parent.width
                    text: row.line
                    style: "caption"
                    color: Color.muted
                    wraps: true
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                TapHandler {
                    enabled: row.openable
                    onTapped: row.page.togglePick(row.targetId)
                }
            }
        }
        Row {
            id: controls
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            // A row makes only its own kind's buttons.
            Loader {
                active: row.person
                visible: active
                sourceComponent: Row {
                    spacing: 8
                    HeadButton {
                        objectName: "mac.compose.just." + row.targetId
                        symbol: ComposeWords.word("justSymbol")
                        on: row.own
                        label: ComposeWords.addJust(row.personName)
                        enabled: row.canAdd || row.own
                        onClicked: row.page.toggleOwn(row.targetId)
                    }
                    HeadButton {
                        objectName: "mac.compose.together." + row.targetId
                        symbol: ComposeWords.word("togetherSymbol")
                        on: row.together
                        label: ComposeWords.addTogether(row.personName)
                        enabled: row.canAdd || row.together
                        onClicked: row.page.toggleTogether(row.targetId)
                    }
                }
            }
            Loader {
                active: !row.person
                visible: active
                sourceComponent: ComposeChip {
                    objectName: "mac.compose.add." + row.targetId
                    on: row.added
                    text: row.added ? ComposeWords.word("added") : ComposeWords.word("add")
                    // Each row's chip says whose it is ("Add Neighbours").
                    Accessible.name: text + " " + row.title
                    enabled: row.canAdd || row.added
                    onClicked: row.page.toggleTarget(row.targetId)
                }
            }
        }
    }
    Loader {
        x: 28
        width: row.width - 28
        active: row.openable && row.open
        visible: active
        sourceComponent: GroupMemberRows {
            width: row.width - 28
            actions: row.page.actions
            key: row.targetId
        }
    }
}
