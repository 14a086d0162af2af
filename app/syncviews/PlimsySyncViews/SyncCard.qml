import QtQuick
import PlimsyStyle

// A card of the Sync page: a column of 8-point spaced lines on a rounded surface.
Rectangle {
    default property alias content: column.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 2 * 16
    radius: 12
    color: Color.surface
    border.color: Color.line
    border.width: 1

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8
    }
}
