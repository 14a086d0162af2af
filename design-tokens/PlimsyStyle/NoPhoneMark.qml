import QtQuick
import PlimsyStyle

// A phone glyph struck through in red, from the top-right corner area to the bottom-left: the
// phone does not hold this person. Decorative.
Item {
    id: root

    /// Side of the square the glyph sits in, in points.
    property real size: Marks.nameSize
    readonly property real strokeWidth: 0.13 * size

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Symbol {
        anchors.centerIn: parent
        name: "phone"
        size: 0.78 * root.size
        color: Color.muted
    }
    // The strike from (0.92 w, 0.08 h) to (0.08 w, 0.92 h) with round caps: a capsule as long
    // as the line plus one stroke width, turned about the line's middle.
    Rectangle {
        objectName: "strike"
        readonly property real dx: 0.84 * root.width
        readonly property real dy: 0.84 * root.height
        width: Math.hypot(dx, dy) + root.strokeWidth
        height: root.strokeWidth
        radius: root.strokeWidth / 2
        x: root.width / 2 - width / 2
        y: root.height / 2 - height / 2
        rotation: -Math.atan2(dy, dx) * 180 / Math.PI
        antialiasing: true
        color: Marks.noPhoneRed
    }
}
