import QtQuick
import PlimsyStyle
import PlimsyText

// How a connection stands towards the phone: "inBlue" and "inGrey" (the "in" square), "boxBlue"
// and "boxGrey" (the square boxed with a phone), "noPhone" (a struck phone). The square keeps 17
// points; the phone glyph follows the text size.
Item {
    id: root
    property string kind: "inBlue"
    readonly property bool blue: kind === "inBlue" || kind === "boxBlue"
    readonly property bool boxed: kind === "boxBlue" || kind === "boxGrey"
    implicitWidth: kind === "noPhone" ? struck.implicitWidth : boxed ? row.implicitWidth + 4 : 17
    implicitHeight: kind === "noPhone" ? struck.implicitHeight : boxed ? row.implicitHeight + 4 : 17
    Accessible.role: Accessible.Graphic
    Accessible.name: kind === "noPhone" ? "Not in your phone"
                     : blue ? "Phone contact confirmed match to LinkedIn contact"
                            : "Phone contact pending confirmed match to LinkedIn"

    NoPhoneMark { id: struck; visible: root.kind === "noPhone"; size: 17 }
    LinkedInMark { visible: !root.boxed && root.kind !== "noPhone"; blue: root.blue; size: 17 }
    Row {
        id: row
        visible: root.boxed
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
        visible: root.boxed
        anchors.fill: parent
        radius: 4
        strokeColor: root.blue ? Marks.linkedInBlue : Marks.linkedInGrey
        strokeWidth: 1
    }
}
