import QtQuick
import PlimsyStyle

// A LinkedIn mark and a filled phone glyph in one outlined box, for a person both on LinkedIn and
// in the phone: all three in LinkedIn blue when `confirmed`, grey when not. Decorative.
Item {
    id: root

    property bool confirmed: false
    /// Side of each of the two cells, in points.
    property real size: Marks.nameSize
    readonly property color ink: confirmed ? Marks.linkedInBlue : Marks.linkedInGrey

    implicitWidth: 2 * size + 2 + 4
    implicitHeight: size + 4
    Accessible.ignored: true

    Row {
        x: 2
        y: 2
        spacing: 2
        LinkedInMark {
            blue: root.confirmed
            size: root.size
        }
        Item {
            width: root.size
            height: root.size
            Symbol {
                anchors.centerIn: parent
                name: "phone.fill"
                size: 0.72 * root.size
                color: root.ink
            }
        }
    }
    ShapeBox {
        objectName: "boxOutline"
        anchors.fill: parent
        radius: 0.3 * root.size
        strokeColor: root.ink
        strokeWidth: 1.25
    }
}
