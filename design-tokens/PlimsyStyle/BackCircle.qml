import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// A round back button: a gold chevron on a 44-point surface circle. `label` is read by
// accessibility, never drawn.
FocusButton {
    id: control

    property string label

    padding: 0
    implicitWidth: Size.backCircle
    implicitHeight: Size.backCircle
    Accessible.name: label

    background: ShapeBox {
        radius: Radius.pill
        fillColor: Color.surface
    }
    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: "chevron.left"
            size: 17
            color: Color.gold
        }
    }
}
