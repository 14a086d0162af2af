import QtQuick
import PlimsyStyle

// The look of a card action: the title at its full size (never cut) in a capsule at least
// `minimumHeight` high, neutral or in the reconnect colour, filled or clear.
Item {
    id: root

    property string title
    /// "neutral" or "reconnect".
    property string tone: "neutral"
    property bool filled: false
    /// Optional font replacing the cardAction role.
    property var font: null
    property real horizontalPadding: 12
    property real verticalPadding: 0
    property real minimumHeight: Size.cardAction
    readonly property color toneColor: tone === "reconnect" ? Color.kind("reconnect") : Color.line2
    readonly property color foreground: filled ? Color.onPrimary
                                               : (tone === "reconnect" ? Color.kind("reconnect") : Color.text)

    implicitWidth: label.implicitWidth + 2 * horizontalPadding
    implicitHeight: Math.max(minimumHeight, label.implicitHeight + 2 * verticalPadding)

    ShapeBox {
        anchors.fill: parent
        radius: Radius.pill
        fillColor: root.filled ? root.toneColor : "transparent"
        strokeColor: root.toneColor
        strokeWidth: Size.chipStroke
    }
    Text {
        textFormat: Text.PlainText
        id: label
        anchors.centerIn: parent
        text: root.title
        font: root.font ? root.font : Type.font("cardAction", Plimsy.textScale)
        color: root.foreground
    }
}
