import QtQuick
import PlimsyStyle

// The ground of a tile or card by its look: "loud" fills with the kind's colour; "calm" is the
// surface with a 4-point accent stripe along the leading edge and a 1-point line border; "dashed"
// is only a dashed outline.
Item {
    id: root

    /// "loud", "calm" or "dashed".
    property string look: "calm"
    /// The kind of a loud look (raw text, such as "city").
    property string kind: "city"
    /// The accent of a calm look.
    property color accent: Color.gold
    /// Gold dashes (else muted) for a dashed look.
    property bool gold: false
    property real radius: Radius.tile

    ShapeBox {
        anchors.fill: parent
        visible: root.look !== "dashed"
        radius: root.radius
        fillColor: root.look === "loud" ? Color.kind(root.kind) : Color.surface
        stripeColor: root.look === "calm" ? root.accent : "transparent"
        stripeWidth: Size.stripe
        strokeColor: root.look === "calm" ? Color.line : "transparent"
        strokeWidth: 1
    }
    DashedTileBackground {
        anchors.fill: parent
        visible: root.look === "dashed"
        gold: root.gold
        radius: root.radius
    }
}
