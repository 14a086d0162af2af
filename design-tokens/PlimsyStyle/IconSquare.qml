import QtQuick
import PlimsyStyle

// A symbol in a 34-point rounded square. With an accent the glyph takes it on surface2; without,
// a loud register fills the square with its accent under an onPrimary glyph, and a calm one draws
// the glyph in its accent on surface2. Decorative.
Item {
    id: root

    property string glyph
    /// Optional colour; absent (undefined or null) follows the register.
    property var accent: null

    readonly property bool hasAccent: accent !== null && accent !== undefined
    readonly property color fill: !hasAccent && Plimsy.register.isLoud ? Plimsy.register.accent : Color.surface2
    readonly property color ink: hasAccent ? accent : (Plimsy.register.isLoud ? Color.onPrimary : Plimsy.register.accent)

    implicitWidth: Size.iconSquare
    implicitHeight: Size.iconSquare
    Accessible.ignored: true

    ShapeBox {
        anchors.fill: parent
        radius: Radius.iconSquare
        fillColor: root.fill
    }
    Symbol {
        anchors.centerIn: parent
        name: root.glyph
        size: 17
        color: root.ink
    }
}
