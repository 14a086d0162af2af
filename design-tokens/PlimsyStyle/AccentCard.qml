import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// A card of any content (the items declared inside, 12 apart, leading-aligned) on the surface,
// with a 4-point band of accent colour across its top and a 1-point line border. Without an
// accent of its own the band takes the accent of the register in force.
Item {
    id: root

    /// Optional band colour; absent (undefined or null) takes the register's accent.
    property var accent: null
    default property alias content: body.data

    readonly property color band: accent ? accent : Plimsy.register.accent

    implicitWidth: body.implicitWidth + 2 * Space.l
    implicitHeight: body.implicitHeight + Space.l + Space.xs + Space.l
    Layout.fillWidth: true
    clip: true

    ShapeBox {
        anchors.fill: parent
        radius: Radius.card
        fillColor: Color.surface
        topBandColor: root.band
        topBandHeight: Size.stripe
    }
    ColumnLayout {
        id: body
        x: Space.l
        y: Space.l + Space.xs
        width: root.width - 2 * Space.l
        spacing: Space.m
    }
    // The border is drawn last, over the surface, the band and the content.
    ShapeBox {
        anchors.fill: parent
        radius: Radius.card
        strokeColor: Color.line
        strokeWidth: 1
    }
}
