import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyDailyViews

// A daily page's frame: its blocks in a leading column at most 860 points wide, inset 32, in a
// vertical scroll view on the page ground. `page` is the page's model; it is told while the page
// is on screen, and that it left when the page goes.
Flickable {
    id: root

    required property DailyPageModel page
    property int maxWidth: 860
    property alias spacing: stack.spacing
    default property alias content: stack.data

    Accessible.role: Accessible.Pane
    contentWidth: width
    contentHeight: stack.implicitHeight + 64
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Controls.ScrollBar.vertical: Controls.ScrollBar {}

    Component.onCompleted: page.active = Qt.binding(() => root.visible && root.Window.window !== null && root.Window.window.visible)
    Component.onDestruction: page.active = false

    Rectangle {
        parent: root
        anchors.fill: parent
        z: -1
        color: Color.bg
    }

    Column {
        id: stack
        x: 32
        y: 32
        width: Math.max(0, Math.min(root.width - 64, root.maxWidth))
        spacing: 16
    }
}
