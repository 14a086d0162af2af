import QtQuick
import PlimsyStyle
import PlimsyText

// How a connection stands towards the phone: "inBlue" and "inGrey" (the "in" square), "boxBlue"
// and "boxGrey" (the square boxed with a phone), "noPhone" (a struck phone). The square keeps 17
// points; the phone glyph follows the text size. Only the kind's own drawing is made: a table
// row holds two of these, and a row shown for another connection makes the new kind's drawing.
Item {
    id: root
    property string kind: "inBlue"
    readonly property bool blue: kind === "inBlue" || kind === "boxBlue"
    readonly property bool boxed: kind === "boxBlue" || kind === "boxGrey"
    implicitWidth: drawing.implicitWidth
    implicitHeight: drawing.implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: kind === "noPhone" ? "Not in your phone"
                     : blue ? "Phone contact confirmed match to LinkedIn contact"
                            : "Phone contact pending confirmed match to LinkedIn"

    Loader {
        id: drawing
        sourceComponent: root.kind === "noPhone" ? struck : root.boxed ? boxed : square
    }
    Component {
        id: struck
        NoPhoneMark { size: 17 }
    }
    Component {
        id: square
        LinkedInMark { blue: root.blue; size: 17 }
    }
    Component {
        id: boxed
        Item {
            implicitWidth: row.implicitWidth + 4
            implicitHeight: row.implicitHeight + 4
            Row {
                id: row
                x: 2
                y: 2
                spacing: 4
                LinkedInMark { blue: root.blue; size: 17 }
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "phone.fill"
                    size: MacFont.pointSize("caption", Plimsy.textScale)
                    color: root.blue ? Marks.linkedInBlue : Marks.linkedInGrey
                }
            }
            ShapeBox {
                anchors.fill: parent
                radius: 4
                strokeColor: root.blue ? Marks.linkedInBlue : Marks.linkedInGrey
                strokeWidth: 1
            }
        }
    }
}
