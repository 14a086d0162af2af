import QtQuick
import PlimsyStyle

// The drawn grab handle of a sheet: a 38 by 5 capsule with 8 points above and 6 below. It has no
// gesture and is hidden from accessibility.
Item {
    implicitWidth: Size.grabberWidth
    implicitHeight: 8 + Size.grabberHeight + 6
    Accessible.ignored: true

    ShapeBox {
        x: (parent.width - width) / 2
        y: 8
        width: Size.grabberWidth
        height: Size.grabberHeight
        radius: Radius.pill
        fillColor: Color.grabber
    }
}
