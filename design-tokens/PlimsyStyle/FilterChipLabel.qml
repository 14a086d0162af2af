import QtQuick
import PlimsyStyle

// The look of a filter chip: the text and a chevron in a capsule inset `inset` points from the top
// and bottom of a frame at least 44 high; pink with onPrimary text when `on`, outlined otherwise.
Item {
    id: root

    property string text
    property bool on: false
    /// Optional font replacing the chip role.
    property var font: null
    property real horizontalPadding: 14
    /// Space above and below the capsule; 5 when none is given, which makes a 34-point capsule.
    property real inset: 5
    readonly property color foreground: on ? Color.onPrimary : Color.text

    implicitWidth: row.implicitWidth + 2 * horizontalPadding
    implicitHeight: Math.max(Size.tapTarget, row.implicitHeight)

    ShapeBox {
        objectName: "capsule"
        x: -Size.chipStroke / 2
        y: root.inset - Size.chipStroke / 2
        width: root.width + Size.chipStroke
        height: root.height - 2 * root.inset + Size.chipStroke
        radius: Radius.pill
        fillColor: root.on ? Color.primary : "transparent"
        strokeColor: root.on ? Color.primary : Color.line2
        strokeWidth: Size.chipStroke
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font ? root.font : Type.font("chip", Plimsy.textScale)
            color: root.foreground
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.down"
            size: 10
            color: root.foreground
        }
    }
}
