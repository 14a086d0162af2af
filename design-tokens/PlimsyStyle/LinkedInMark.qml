import QtQuick
import PlimsyStyle

// A rounded square with the letters "in": LinkedIn blue when `blue`, grey when not. Decorative;
// the text beside it carries the meaning.
Item {
    id: root

    property bool blue: false
    /// Side of the square in points.
    property real size: Marks.nameSize

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    ShapeBox {
        objectName: "markSquare"
        anchors.fill: parent
        radius: 0.18 * root.size
        fillColor: root.blue ? Marks.linkedInBlue : Marks.linkedInGrey
    }
    Text {
        textFormat: Text.PlainText
        objectName: "markLetters"
        anchors.centerIn: parent
        text: "in"
        font: MapText.font(0.68 * root.size, Font.ExtraBold)
        color: "white"
        Accessible.ignored: true
    }
}
