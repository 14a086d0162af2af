import QtQuick
import PlimsyStyle

// A symbol image by name, `size` points square in one colour; decorative, so hidden from
// accessibility. An unknown or empty name draws nothing but keeps its size.
Image {
    /// The symbol's name in the symbol table, such as "chevron.left".
    property string name
    property color color: Color.text
    /// Side of the square in points.
    property real size: 17

    width: size
    height: size
    fillMode: Image.PreserveAspectFit
    smooth: true
    // Drawn at twice the size, so it stays sharp on screens of up to two device pixels a point.
    sourceSize: Qt.size(Math.ceil(size * 2), Math.ceil(size * 2))
    source: Symbols.url(name, color)
    Accessible.ignored: true
}
