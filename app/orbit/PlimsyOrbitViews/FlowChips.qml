import QtQuick
import PlimsyStyle

// Type chips three to a row, each off; a click picks its Type.
Column {
    id: flow
    required property var page
    /// Types by raw value, in order.
    required property var options
    signal pick(string layer)

    spacing: 8
    Repeater {
        model: Math.ceil(flow.options.length / 3)
        Row {
            required property int index
            spacing: 8
            Repeater {
                model: Array.from(flow.options).slice(index * 3, index * 3 + 3)
                TypeChip {
                    required property string modelData
                    page: flow.page
                    type: modelData
                    onClicked: flow.pick(modelData)
                }
            }
        }
    }
}
