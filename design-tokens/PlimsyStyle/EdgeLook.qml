import QtQuick
import PlimsyStyle

// The look of an edge answer behind any view: a rounded rectangle (radius 16) filled with the
// role's lit fill when `lit`, with a 1.6-point outline inside its edge. It sets no text colour.
// Fill the view with it, behind the content.
ShapeBox {
    /// "no", "likely", "skip" or "best".
    property string role: "no"
    property bool lit: false

    radius: Radius.edgeButton
    fillColor: lit ? EdgeRole.litFill(role) : "transparent"
    strokeColor: EdgeRole.drawnStroke(role, lit)
    strokeWidth: Size.buttonStroke
}
