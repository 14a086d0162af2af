import QtQuick
import PlimsyStyle

// A round check: a filled primary disc with a check mark when on, a line2 ring 2 points wide
// when off. Decorative; the row it sits in says what it means.
Item {
    id: root

    property bool on: false

    implicitWidth: Size.check
    implicitHeight: Size.check
    Accessible.ignored: true

    ShapeBox {
        anchors.fill: parent
        radius: Radius.pill
        fillColor: root.on ? Color.primary : "transparent"
        strokeColor: root.on ? Color.primary : Color.line2
        strokeWidth: 2
    }
    Symbol {
        anchors.centerIn: parent
        visible: root.on
        name: "checkmark"
        size: 13
        color: Color.onPrimary
    }
}
