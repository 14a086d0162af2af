import QtQuick
import PlimsyStyle

// The rounded card that frames a block of content, inset 16 on every side; highlighting
// changes only the outline's colour.
Rectangle {
    property bool highlighted: false
    default property alias content: inner.data

    implicitHeight: inner.childrenRect.height + 32
    radius: 12
    color: Color.surface
    border.width: 1
    border.color: highlighted ? Color.primary : Color.line

    Item {
        id: inner
        x: 16
        y: 16
        width: parent.width - 32
        height: childrenRect.height
    }
}
