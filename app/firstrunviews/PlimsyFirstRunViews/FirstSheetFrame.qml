import QtQuick
import PlimsyStyle

// The frame of both first-run sheets: the content stacked 12 apart, inset 22, 600 points wide, on
// the page ground with 18-point corners and a line2 outline.
Rectangle {
    default property alias content: column.data

    width: 600
    implicitHeight: column.implicitHeight + 44
    radius: 18
    color: Color.bg
    border.width: 1
    border.color: Color.line2

    Column {
        id: column
        x: 22
        y: 22
        width: parent.width - 44
        spacing: 12
    }
}
