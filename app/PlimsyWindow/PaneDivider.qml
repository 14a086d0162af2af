import QtQuick
import PlimsyStyle
import PlimsyWindow

// The thin divider at a pane's edge: dragging resizes the pane within its limits (measured
// from the width at the drag's start), releasing saves the widths, a double-click runs `fit`.
Item {
    id: divider
    required property PaneState panes
    /// The pane's case name: mapList, card or composerTo.
    required property string pane
    /// The width the page lays the pane out at now.
    required property real current
    property string help: "Drag to resize"
    property var fit: null

    property real startWidth: -1
    property real startX: 0

    objectName: "mac.pane." + pane
    width: 8
    Accessible.role: Accessible.Separator
    Accessible.name: help

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 1
        height: parent.height
        color: Color.line2
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.SplitHCursor
        preventStealing: true
        onPressed: mouse => {
            divider.startX = divider.mapToGlobal(mouse.x, mouse.y).x
        }
        onPositionChanged: mouse => {
            if (!pressed) return
            const dx = divider.mapToGlobal(mouse.x, mouse.y).x - divider.startX
            if (divider.startWidth < 0) {
                if (Math.abs(dx) < 1) return
                divider.startWidth = divider.current
            }
            divider.panes.setWidth(divider.pane, divider.panes.dragged(divider.pane, divider.startWidth, dx))
        }
        onReleased: {
            if (divider.startWidth < 0) return
            divider.startWidth = -1
            divider.panes.save()
        }
        onDoubleClicked: {
            if (divider.fit) divider.fit()
        }
    }
}
