import QtQuick
import PlimsyStyle

// Only a dashed outline (6 on, 4 off, 1.6 wide, inside the edge), gold or muted; no fill.
ShapeBox {
    property bool gold: false

    radius: Radius.tile
    strokeColor: gold ? Color.gold : Color.muted
    strokeWidth: Size.buttonStroke
    dashed: true
    dashOn: 6
    dashOff: 4
}
