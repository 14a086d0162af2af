import QtQuick
import PlimsyStyle

// A framed, non-interactive card with an optional small caption above a picture (the items
// declared inside). Read as one image labelled by the caption; taps pass through it.
Item {
    id: root

    property var label: null
    property string identifier
    default property alias content: pictureSlot.data

    objectName: identifier
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 28
    enabled: false
    Accessible.role: Accessible.Graphic
    Accessible.name: label !== null && label !== undefined ? label : ""

    ShapeBox {
        anchors.fill: parent
        radius: 22
        fillColor: Color.surface
        strokeColor: Color.line
        strokeWidth: 1
    }
    Column {
        id: column
        x: 14
        y: 14
        width: root.width - 28
        spacing: 8

        StyledText {
            visible: root.label !== null && root.label !== undefined
            role: "sectionHeader"
            text: visible ? root.label : ""
            color: Color.muted
            Accessible.ignored: true
        }
        Item {
            id: pictureSlot
            width: parent.width
            implicitHeight: childrenRect.height
            height: implicitHeight
        }
    }
}
