import QtQuick
import PlimsyStyle

// A small rounded tag naming a relationship Type: text, 1-point border and faint fill all in one
// ink, the given colour or else muted. Never wraps or cuts its text; read as its text alone.
Item {
    id: root

    property string text
    /// Optional colour; absent (undefined or null) draws in Color.muted.
    property var color: null
    readonly property color ink: color ? color : Color.muted

    implicitWidth: label.implicitWidth + 14
    implicitHeight: Math.max(22, label.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    ShapeBox {
        anchors.fill: parent
        radius: 6
        fillColor: Color.alpha(root.ink, 0.13)
        strokeColor: root.ink
        strokeWidth: 1
    }
    StyledText {
        id: label
        anchors.centerIn: parent
        role: "caption"
        weight: Font.DemiBold
        text: root.text
        color: root.ink
        Accessible.ignored: true
    }
}
