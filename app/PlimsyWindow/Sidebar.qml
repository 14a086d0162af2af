import QtQuick
import QtQuick.Layouts
import PlimsyStyle
import PlimsyWindow
import PlimsySyncViews
import PlimsyFirstRunViews

// The pages in three sections with the selected one marked and the counts beside four rows;
// the foot holds the user's own row above the first-run foot or the sync card.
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

        SidebarMeRow {
            width: parent.width
            context: sidebar.context
        }

        // While no phone is paired, where the first run stands; afterwards the sync card.
        MacFirstFootView {
            width: parent.width
            visible: sidebar.context.firstRun.showsFoot
            firstRun: sidebar.context.firstRun
        }
        SyncFoot {
            width: parent.width
            visible: !sidebar.context.firstRun.showsFoot
            foot: sidebar.context.syncFoot
        }
    }
}
