import QtQuick
import PlimsyStyle

// The chip capsule of a tone around whatever it is laid over: the tone's fill behind, the tone's
// outline centred on the edge, `lineWidth` wide (dashed 4 on, 3 off for the dashed tones). It
// changes neither colours nor size nor hit area of what it surrounds.
Item {
    /// "tinted", "bordered", "picked", "gold", "dashed" or "dashedQuiet".
    property string tone: "bordered"
    /// The colour a "tinted" tone carries.
    property color tint: Color.text
    property real lineWidth: Size.chipStroke

    ShapeBox {
        anchors.fill: parent
        // The outline is centred on the capsule's edge: half of it lies outside.
        anchors.margins: -parent.lineWidth / 2
        radius: Radius.pill
        fillColor: ChipTone.fill(parent.tone)
        strokeColor: ChipTone.outline(parent.tone, parent.tint)
        strokeWidth: parent.lineWidth
        dashed: ChipTone.dashed(parent.tone)
    }
}
