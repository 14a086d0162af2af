pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// Rows (the items declared inside, or what a Repeater inside makes) stacked on one rounded
// surface, each as wide as the group, with a 1-point line between neighbours and none above the
// first or below the last. Invisible or empty items take no place and get no line.
Item {
    id: root

    default property alias content: stack.data
    /// The rows as laid out, in order.
    property var rows: []
    readonly property int hairlineCount: Math.max(0, rows.length - 1)

    /// The widest row's own width.
    property real contentWidth: 0

    implicitWidth: contentWidth
    implicitHeight: stack.implicitHeight
    Layout.fillWidth: true
    clip: true

    function isRow(item) {
        return item.visible && !(item instanceof Repeater) && item.height > 0
    }
    function relayout() {
        const found = []
        let widest = 0
        for (let i = 0; i < stack.children.length; ++i) {
            const item = stack.children[i]
            if (!(item instanceof Repeater) && item.width !== root.width)
                item.width = Qt.binding(() => root.width)
            if (isRow(item))
                found.push(item)
            if (!(item instanceof Repeater))
                widest = Math.max(widest, item.implicitWidth)
        }
        rows = found
        contentWidth = widest
    }

    ShapeBox {
        anchors.fill: parent
        radius: Radius.group
        fillColor: Color.surface
    }
    Column {
        id: stack
        width: root.width
        // The 1-point gap between rows is where each hairline goes.
        spacing: 1
        onChildrenChanged: root.relayout()
        onPositioningComplete: root.relayout()
    }
    Repeater {
        model: root.hairlineCount
        Rectangle {
            required property int index
            objectName: "hairline"
            x: 0
            y: root.rows[index + 1].y - 1
            width: root.width
            height: 1
            color: Color.line
        }
    }
    ShapeBox {
        anchors.fill: parent
        radius: Radius.group
        strokeColor: Color.line
        strokeWidth: 1
    }
}
