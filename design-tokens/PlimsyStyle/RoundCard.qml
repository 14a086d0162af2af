import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// A card of one round: an 8-point band in the kind's colour across the top, then the content
// (the items declared inside, 12 apart) on the surface, in a rounded card with a line2 border.
Item {
    id: root

    /// The kind's raw text, such as "city".
    property string kind: "city"
    default property alias content: body.data

    implicitWidth: 320
    implicitHeight: Size.band + body.implicitHeight + 14 + 12

    ShapeBox {
        anchors.fill: parent
        radius: Radius.roundCard
        fillColor: Color.surface
        topBandColor: Color.kind(root.kind)
        topBandHeight: Size.band
        strokeColor: Color.line2
        strokeWidth: 1
    }
    ColumnLayout {
        id: body
        x: 14
        y: Size.band + 14
        width: root.width - 28
        spacing: 12
    }
}
