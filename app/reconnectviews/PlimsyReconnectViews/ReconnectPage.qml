import QtQuick
import PlimsyStyle
import PlimsyReconnectViews

// The Reconnect page: the list column, 400 wide at the default text size and wider with larger
// text (up to half the page), beside the selected person's card, the toast over both (the window's own, in a window), and the
// remove and topic picker sheets. On coming on screen the orbit loads
// when it has not, then the page reloads; while shown, a minute's tick rebuilds it.
Item {
    id: root
    required property ReconnectPageView page
    /// Whether the window says the page's toast, over its panes and popovers; else the page
    /// draws it itself.
    property bool windowNotice: false
    /// The room the window's notice takes at the page's foot, which the list's last row scrolls
    /// clear of.
    property real noticeRoom: 0

    objectName: "mac.reconnect"
    Accessible.role: Accessible.Pane
    Accessible.name: root.page.title

    Component.onCompleted: {
        page.active = Qt.binding(() => root.visible && root.Window.window !== null && root.Window.window.visible)
        page.appear()
    }
    Component.onDestruction: page.active = false

    Rectangle { anchors.fill: parent; color: Color.bg }

    ReconnectListColumn {
        id: list
        page: root.page
        footRoom: root.noticeRoom
        // So that a name stays whole beside the row's times and icons as the text grows.
        width: Math.max(400, Math.min(Math.round(400 * Plimsy.textScale), Math.round(root.width / 2)))
        height: parent.height
    }
    Rectangle {
        id: divider
        x: list.width
        width: 1
        height: parent.height
        color: Color.line
    }
    ReconnectCardColumn {
        page: root.page
        x: divider.x + divider.width
        width: parent.width - x
        height: parent.height
    }

    Loader {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        active: !root.windowNotice
        sourceComponent: ReconnectToastView { page: root.page }
    }

    // Undo through the keyboard, only while the toast offers it.
    Shortcut {
        sequences: [StandardKey.Undo]
        enabled: root.page.toastUndo
        onActivated: root.page.undo()
    }

    Timer {
        interval: 60000
        repeat: true
        running: root.page.active
        onTriggered: root.page.tick()
    }

    ReconnectRemoveAskSheet {
        page: root.page
        x: Math.round((root.width - width) / 2)
        y: 80
    }

    Loader {
        active: root.page.picker !== null
        sourceComponent: ReconnectPickerSheet {
            picker: root.page.picker
            x: Math.round((root.width - width) / 2)
            y: 40
        }
    }
}
