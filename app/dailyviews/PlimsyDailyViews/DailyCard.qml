import QtQuick
import PlimsyStyle

// The rounded card that frames a block of a daily page: its content stacked with `spacing`,
// inset 16 on every side; highlighting changes only the outline's colour.
Rectangle {
    property bool highlighted: false
    property alias spacing: column.spacing
    default property alias content: column.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: Color.surface
    border.width: 1
    border.color: highlighted ? Color.primary : Color.line

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8
    }
}
