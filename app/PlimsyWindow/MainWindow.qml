import QtQuick
import QtQuick.Layouts
import PlimsyStyle
import PlimsyWindow

// The application's main window: the sidebar beside the selected page, the page and text-size
// commands, the question before a pairing link replaces anything, and the read-access help.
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

    Item {
        id: content
        objectName: "mac.window"
        anchors.fill: parent

        RowLayout {
            anchors.fill: parent
            spacing: 0
            visible: !root.context.firstOpenOnly

            Sidebar {
                context: root.context
                Layout.fillHeight: true
                Layout.preferredWidth: 240
                Layout.minimumWidth: 210
                Layout.maximumWidth: 300
            }

            PageSwitch {
                context: root.context
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }

        // The pair-flow sheet over the working layout.
        PairFlowSheet {
            anchors.fill: parent
            firstOpen: root.context.firstOpen
            visible: !root.context.firstOpenOnly && root.context.firstOpen.showsPairFlow
        }

        // The first-open walk-through fills the window on its own until it is done.
        Loader {
            objectName: "mac.firstOpen"
            anchors.fill: parent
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

    // Page commands: Ctrl+1 to Ctrl+9 and Ctrl+comma, off while the walk-through fills the window.
    Repeater {
        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", ","]
        delegate: Item {
            id: command
            required property string modelData
            Shortcut {
                sequence: "Ctrl+" + command.modelData
                enabled: root.context.pageCommandsEnabled
                context: Qt.WindowShortcut
                onActivated: root.context.pageCommand(command.modelData)
            }
        }
    }

    // Text size: Ctrl with "+" (and "=" without Shift), "-" and "0".
    Shortcut {
        objectName: "mac.command.textBigger"
        sequences: ["Ctrl++", "Ctrl+="]
        enabled: root.context.zoom.canMakeBigger
        onActivated: root.context.zoom.bigger()
    }
    Shortcut {
        objectName: "mac.command.textSmaller"
        sequence: "Ctrl+-"
        enabled: root.context.zoom.canMakeSmaller
        onActivated: root.context.zoom.smaller()
    }
    Shortcut {
        objectName: "mac.command.textNormal"
        sequence: "Ctrl+0"
        enabled: !root.context.zoom.isNormal
        onActivated: root.context.zoom.reset()
    }
}
