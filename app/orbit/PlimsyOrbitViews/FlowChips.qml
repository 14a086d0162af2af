pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// Type chips three to a row, each off; a click picks its Type. Given `maxWidth`, a row that
// would be wider goes on over two lines, so no chip passes that edge.
Column {
    id: chipRows
    required property MacOrbitModel page
    /// Types by raw value, in order.
    required property var options
    /// The widest a row may be; 0: as wide as its three chips.
    property real maxWidth: 0
    signal pick(string layer)

    spacing: 8
    Repeater {
        model: Math.ceil(chipRows.options.length / 3)
        Flow {
            id: line
            required property int index
            // The row's width with its chips side by side.
            readonly property real natural: {
                let total = 0
                let count = 0
                for (let i = 0; i < children.length; ++i) {
                    if (!(children[i].implicitWidth > 0)) continue
                    total += children[i].implicitWidth
                    ++count
                }
                return total + Math.max(0, count - 1) * spacing
            }
            width: chipRows.maxWidth > 0 ? Math.min(natural, chipRows.maxWidth) : natural
            spacing: 8
            Repeater {
                model: Array.from(chipRows.options).slice(line.index * 3, line.index * 3 + 3)
                TypeChip {
                    required property string modelData
                    page: chipRows.page
                    type: modelData
                    onClicked: chipRows.pick(modelData)
                }
            }
        }
    }
}
