import QtQuick
import PlimsyStyle

// A short text in a capsule, drawn on tiles: filled (white on tilePill) or outlined (in `outline`,
// else text on a line2 outline). Not a control.
Item {
    id: root

    property string title
    property bool outlined: false
    /// Optional colour of the outline and the text when outlined.
    property var outline: null
    /// Optional font replacing the tilePill role (and so the text scale).
    property var font: null
    property real horizontalPadding: 12
    property real verticalPadding: 5
    readonly property color foreground: outlined ? (outline ? outline : Color.text) : Color.onTilePill

    implicitWidth: label.implicitWidth + 2 * horizontalPadding
    implicitHeight: label.implicitHeight + 2 * verticalPadding

    ShapeBox {
        anchors.fill: parent
        radius: Radius.pill
        fillColor: root.outlined ? "transparent" : Color.tilePill
        strokeColor: root.outlined ? (root.outline ? root.outline : Color.line2) : "transparent"
        strokeWidth: 1
    }
    Text {
        textFormat: Text.PlainText
        id: label
        x: root.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width - 2 * root.horizontalPadding)
        text: root.title
        font: root.font ? root.font : Type.font("tilePill", Plimsy.textScale)
        color: root.foreground
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
