import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsyDailyViews
import PlimsySyncViews
import PlimsySetupViews

// The Setup page: the list of rows on the left, the selected row's section on the right. The
// sync row puts the Sync page in the content column. `page` is MacSetupPageModel, `syncPage`
// the window's sync page model.
Rectangle {
    id: root
    required property MacSetupPageModel page
    property MacSyncPageModel syncPage: null
    readonly property var words: page.words

    objectName: "mac.setup"
    color: Color.bg

    // The row list is 220 wide, wider when a row's words need it at the larger text sizes.
    readonly property real listWidth: Math.max(220, Math.min(widestRow + 44 + 16, width / 3))
    readonly property real widestRow: {
        let widest = 0
        for (let index = 0; index < rowButtons.count; ++index) {
            const row = rowButtons.itemAt(index)
            if (row) widest = Math.max(widest, row.labelWidth)
        }
        return widest
    }

    Column {
        id: rowColumn
        x: 22
        y: 22
        width: root.listWidth - 44
        spacing: 4

        DailyText {
            style: "title2"
            weight: Font.Bold
            text: root.words.title
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        DailyText {
            width: parent.width
            style: "callout"
            color: Color.muted
            wraps: true
            text: root.words.lead
            bottomPadding: 8
        }
        Repeater {
            id: rowButtons
            model: root.page.rows
            delegate: Rectangle {
                id: rowButton
                required property var modelData
                readonly property bool selected: modelData.id === root.page.row
                readonly property real labelWidth: rowLabel.implicitWidth
                objectName: "mac.setup.row." + modelData.id
                width: rowColumn.width
                implicitHeight: rowLabel.implicitHeight + 8
                radius: 8
                color: selected ? Color.surface2 : "transparent"
                // A tab: the row chosen is the section shown beside the list.
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.title
                /// Selectable to a screen reader, read when asked rather than set as the item is made (a state
                /// set then, before the name, is heard as a change of a nameless object).
                readonly property bool accessibleSelectable: true
                Accessible.selected: selected

                Row {
                    id: rowLabel
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    DailyText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: rowButton.modelData.title
                        weight: rowButton.selected ? Font.DemiBold : Font.Normal
                        color: rowButton.selected ? Color.text : Color.muted
                    }
                    DailyText {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: rowButton.modelData.hint !== ""
                        style: "caption"
                        color: Color.muted
                        text: rowButton.modelData.hint
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.page.selectRow(rowButton.modelData.id)
                }
                FocusStop { onActivated: root.page.selectRow(rowButton.modelData.id) }
            }
        }
    }

    Rectangle {
        id: divider
        x: root.listWidth
        width: 1
        height: parent.height
        color: Color.line
    }

    Loader {
        id: content
        x: root.listWidth + 1
        width: parent.width - root.listWidth - 1
        height: parent.height
        sourceComponent: root.page.showsSync ? syncContent : sectionContent
    }

    Component {
        id: syncContent
        SyncPage { page: root.syncPage }
    }

    Component {
        id: sectionContent
        DailyPage {
            page: root.page
            objectName: "mac.setup." + root.page.row
            spacing: 12
            Accessible.name: root.page.rowTitle

            DailyText {
                style: "title2"
                weight: Font.Bold
                text: root.page.rowTitle
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Loader {
                width: parent.width
                sourceComponent: ({
                    "features": features, "tags": tags, "crews": crews, "reconnectCycles": reconnect,
                    "permissions": permissions, "privacy": privacy, "linkedIn": linkedInSection, "debug": debug
                })[root.page.row] ?? null
            }
        }
    }

    Component { id: features; SetupFeatures { page: root.page } }
    Component { id: tags; SetupTags { page: root.page } }
    Component { id: permissions; SetupPermissions { page: root.page } }
    Component { id: debug; SetupDebug { page: root.page } }
    Component { id: linkedInSection; LinkedInMeSection { section: root.page.linkedIn } }
    Component {
        id: crews
        DailyCard {
            DailyText { style: "callout"; color: Color.muted; text: root.words.crewsOn }
            MacButton {
                objectName: "mac.setup.crews.open"
                look: "quiet"
                text: root.words.openCrews
                onClicked: root.page.openCrews()
            }
        }
    }
    Component {
        id: reconnect
        DailyCard {
            DailyText {
                width: parent.width
                style: "callout"
                weight: Font.DemiBold
                wraps: true
                text: root.words.reconnectOnIPhone
            }
            DailyText {
                width: parent.width
                style: "callout"
                color: Color.muted
                wraps: true
                text: root.words.reconnectCycles
            }
        }
    }
    Component {
        id: privacy
        DailyCard {
            objectName: "mac.me.privacy"
            DailyText { style: "headline"; text: root.words.privacyTitle }
            DailyText { width: parent.width; style: "callout"; color: Color.muted; wraps: true; text: root.words.privacyLine }
            DailyText { width: parent.width; style: "callout"; color: Color.muted; wraps: true; text: root.words.privacyBody }
        }
    }
}
