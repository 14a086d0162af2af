import QtQuick
import QtQuick.Layouts
import PlimsyStyle
import PlimsyWindow

// The application's main window: the menu bar with the page and text-size commands over the
// sidebar beside the selected page, the question before a pairing link replaces anything, and the
// read-access help.
Window {
    id: root
    required property WindowContext context

    title: "Plimsy for Mac"
    color: DesignTokens.frame
    minimumWidth: 1024
    minimumHeight: 680
    // On the window rather than its content, so popovers and menus (drawn in the window's
    // overlay) follow the text size too.
    Plimsy.textScale: root.context.zoom.scale

    WindowMenuBar {
        id: menuBar
        context: root.context
        mainWindow: root
        width: parent.width
        onPageChosen: sidebar.keepKeysAfterPageCommand()
    }

    Item {
        id: content
        objectName: "mac.window"
        anchors.top: menuBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // A change the last run lost, over every page until dismissed.
        LostChangeBanner {
            id: lostChange
            context: root.context
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
        }

        RowLayout {
            anchors.top: lostChange.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 0
            visible: !root.context.firstOpenOnly

            Sidebar {
                id: sidebar
                context: root.context
                Layout.fillHeight: true
                Layout.preferredWidth: 240
                Layout.minimumWidth: 210
                Layout.maximumWidth: 300
                pageArea: pageSwitch
            }

            PageSwitch {
                id: pageSwitch
                context: root.context
                Layout.fillWidth: true
                Layout.fillHeight: true
                noticeHeight: notices.drawnHeight
                noticeRoom: notices.footRoom
            }
        }

        // The page's notice over the page area, above its panes and popovers.
        NoticeLayer {
            id: notices
            context: root.context
            x: content.x + pageSwitch.x
            y: content.y + lostChange.height + pageSwitch.y
            width: pageSwitch.width
            height: pageSwitch.height
            centre: pageSwitch.noticeCentre
            visible: !root.context.firstOpenOnly
        }

        // The pair-flow sheet over the working layout.
        PairFlowSheet {
            anchors.fill: parent
            firstOpen: root.context.firstOpen
            visible: !root.context.firstOpenOnly && root.context.firstOpen.showsPairFlow
            onPaired: pairedTold.tell()
        }
        // That the pairing worked, told as a toast is while the keys go back to the page.
        Item {
            id: pairedTold
            objectName: "mac.pair.told"
            width: 1
            height: 1
            visible: false
            function tell() {
                visible = true
                pairedShown.restart()
            }
            Accessible.role: Accessible.AlertMessage
            Accessible.name: root.context.firstOpen.words.pairedTitle
                             + (root.context.firstOpen.syncedLine !== "" ? " \u00B7 " + root.context.firstOpen.syncedLine : "")
            Timer {
                id: pairedShown
                interval: 8000
                onTriggered: pairedTold.visible = false
            }
        }

        // The first-open walk-through fills the window on its own until it is done.
        Loader {
            objectName: "mac.firstOpen"
            anchors.top: lostChange.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            active: root.context.firstOpenOnly
            visible: active
            sourceComponent: FirstOpenView { firstOpen: root.context.firstOpen }
        }

        LinkQuestion {
            context: root.context
            anchors.centerIn: parent
        }

        ReadAccessHelp {
            help: root.context.readAccessHelp
            anchors.fill: parent
        }

        QuitQuestion {
            context: root.context
            anchors.fill: parent
        }
    }
}
