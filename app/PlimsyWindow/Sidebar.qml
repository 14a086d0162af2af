import QtQuick
import QtQuick.Layouts
import PlimsyStyle
import PlimsyWindow
import PlimsySyncViews

// The pages in three sections with the selected one marked and the counts beside four rows;
// the foot holds the sync card and the user's own row.
Rectangle {
    id: sidebar
    required property WindowContext context

    objectName: "mac.sidebar"
    color: DesignTokens.sidebar

    Flickable {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: foot.top
        contentHeight: sections.implicitHeight + 16
        clip: true

        Column {
            id: sections
            x: 8
            y: 8
            width: parent.width - 16
            spacing: 14

            Repeater {
                model: sidebar.context.sidebarGroups
                delegate: Column {
                    id: section
                    required property var modelData
                    width: sections.width
                    spacing: 2

                    Repeater {
                        model: section.modelData
                        delegate: SidebarRow {
                            required property var modelData
                            width: section.width
                            context: sidebar.context
                            item: modelData.item
                            title: modelData.title
                            symbol: modelData.symbol
                            help: modelData.help
                        }
                    }
                }
            }
        }
    }

    Column {
        id: foot
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 8

        SyncFoot {
            width: parent.width
            foot: sidebar.context.syncFoot
        }

        SidebarMeRow {
            width: parent.width
            context: sidebar.context
        }
    }
}
