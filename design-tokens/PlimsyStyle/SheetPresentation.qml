import QtQuick
import PlimsyStyle

// The container of a presented sheet: the sheet ground with 26-point top corners and square
// bottom corners. Place it behind the sheet's content.
ShapeBox {
    radius: Radius.sheetTop
    topCornersOnly: true
    fillColor: Color.sheet
}
