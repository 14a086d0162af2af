pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyComposeViews

// One message of the draft with its send number: title, line, members, the app menu, See,
// Split and the remove mark; opened, its people as chips.
Row {
    id: view
    required property var row
    required property ComposePageModel page
    readonly property string prefix: "mac.compose.row." + row.number

    objectName: prefix
    spacing: 8

    Rectangle {
        objectName: view.prefix + ".number"
        y: 8
        width: 22
        height: 22
        radius: 11
        color: view.row.whatsApp ? Color.muted : Color.gold
        ComposeText {
            anchors.centerIn: parent
            text: view.row.number
            style: "caption"
            weight: Font.Black
            color: Color.onPrimary
        }
    }

    Rectangle {
        width: view.width - 30
        height: card.implicitHeight + 16
        radius: 8
        color: Color.surface2
        border.width: 1
        border.color: Color.line

        Column {
            id: card
            x: 12
            y: 8
            width: parent.width - 24
            spacing: 4

            Item {
                width: card.width
                height: Math.max(titles.implicitHeight, buttons.implicitHeight)
                Column {
                    id: titles
                    width: parent.width - buttons.width - 4
                    ComposeText {
                        width: parent.width
                        text: view.row.name
                        weight: Font.DemiBold
                    }
                    ComposeText {
                        objectName: view.prefix + ".line"
                        width: parent.width
                        wraps: true
                        text: view.row.line
                        style: "caption"
                        color: view.row.whatsApp ? Color.gold : Color.muted
                    }
                    ComposeText {
                        objectName: view.prefix + ".members"
                        visible: view.row.members !== ""
                        width: parent.width
                        wraps: true
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        text: view.row.members
                        style: "caption"
                        color: Color.muted
                    }
                }
                Row {
                    id: buttons
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    FocusButton {
                        id: appButton
                        objectName: view.prefix + ".app"
                        visible: view.row.canChooseApp
                        padding: 6
                        text: view.row.appLabel
                        contentItem: ComposeText {
                            text: appButton.text
                            style: "callout"
                            color: Color.muted
                        }
                        Accessible.description: ComposeWords.word("appMenuHelp")
                        onClicked: appMenu.popup(appButton, 0, appButton.height)
                        MacMenu {
                            id: appMenu
                            MacMenuItem {
                                objectName: view.prefix + ".app.messages"
                                text: ComposeWords.word("byMessages")
                                onTriggered: view.page.setApp(view.row.id, false)
                            }
                            MacMenuItem {
                                objectName: view.prefix + ".app.whatsApp"
                                text: ComposeWords.word("byWhatsApp")
                                onTriggered: view.page.setApp(view.row.id, true)
                            }
                        }
                    }
                    MacButton {
                        objectName: view.prefix + ".see"
                        visible: view.row.canSee
                        look: "quiet"
                        text: ComposeWords.word("see")
                        Accessible.name: view.row.seeLabel
                        onClicked: view.page.see(view.row.id)
                    }
                    MacButton {
                        objectName: view.prefix + ".split"
                        visible: view.row.showsSplit
                        look: "quiet"
                        text: ComposeWords.word("split")
                        onClicked: view.page.split(view.row.id)
                    }
                    Item {
                        objectName: view.prefix + ".remove"
                        width: 18
                        height: 18
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.role: Accessible.Button
                        // Whose message, so the draft's several Remove buttons are told apart.
                        Accessible.name: ComposeWords.word("removeRow") + ": " + view.row.name
                        Symbol { anchors.centerIn: parent; name: "xmark"; size: 12; color: Color.dim }
                        TapHandler { onTapped: view.page.removeRow(view.row.id) }
                        FocusStop { onActivated: view.page.removeRow(view.row.id) }
                    }
                }
            }
            Flow {
                objectName: view.prefix + ".names"
                visible: view.row.expanded
                width: card.width
                spacing: 4
                Repeater {
                    model: view.row.expanded ? view.row.people : []
                    delegate: ComposeNameChip {
                        required property var modelData
                        person: modelData
                        rowId: view.row.id
                        page: view.page
                    }
                }
            }
        }
    }
}
