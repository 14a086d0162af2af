import QtQuick
import PlimsyStyle
import PlimsyText

// How a LinkedIn connection stands towards the phone, drawn from PlimsyStyle's marks: "inBlue"
// and "inGrey" (the "in" square), "boxBlue" and "boxGrey" (the square boxed with a phone),
// "noPhone" (a struck phone). The square keeps 17 points; the phone glyphs follow the text size.
Item {
    id: root
    /// One of the five kinds above.
    property string kind: "inBlue"
    readonly property bool blue: kind === "inBlue" || kind === "boxBlue"
    readonly property real glyph: MacFont.pointSize("caption", Plimsy.textScale)
    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: kind === "noPhone" ? "Not in your phone"
                     : blue ? "Phone contact confirmed match to LinkedIn contact"
                            : "Phone contact pending confirmed match to LinkedIn"

    Loader {
        id: loader
        sourceComponent: root.kind === "noPhone" ? struck
                         : (root.kind === "boxBlue" || root.kind === "boxGrey") ? boxed : square
    }
    Component { id: square; LinkedInMark { blue: root.blue; size: 17 } }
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
                    size: root.glyph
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
    Component { id: struck; NoPhoneMark { size: 17 } }
}
