import QtQuick
import PlimsyStyle

// The ground of a search field for any view: a surface2 rounded rectangle (radius 12) with a
// 1.5-point outline inside its edge, gold when `active` and clear otherwise, so the outline never
// changes the layout. Fill the view with it, behind the content.
ShapeBox {
    property bool active: false

    radius: Radius.search
    fillColor: Color.surface2
    strokeColor: active ? Color.gold : "transparent"
    strokeWidth: 1.5
}
