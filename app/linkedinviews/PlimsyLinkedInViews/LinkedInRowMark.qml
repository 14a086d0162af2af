import QtQuick
import PlimsyStyle
import PlimsyText

// How a connection stands towards the phone, as a table row draws it: "inBlue" and "inGrey"
// (the "in" square), "boxBlue" and "boxGrey" (the square boxed with a phone), "noPhone" (a
// struck phone). The square keeps 17 points; the phone glyph follows the text size. Only the
// kind's own drawing shows; a row holds two marks, so each is a few plain items whose visibility
// follows the kind rather than a loader of drawings, and a row shown for another connection
// keeps them. Decorative: the table's phone cell says what it means.
Item {
    id: root
    property string kind: "inBlue"
    readonly property bool blue: kind === "inBlue" || kind === "boxBlue"
    readonly property bool boxed: kind === "boxBlue" || kind === "boxGrey"
    readonly property bool struck: kind === "noPhone"
    readonly property color ink: blue ? Marks.linkedInBlue : Marks.linkedInGrey
    readonly property real inset: boxed ? 2 : 0
    implicitWidth: struck ? 17 : boxed ? 17 + 4 + phone.width + 4 : 17
    implicitHeight: boxed ? 17 + 4 : 17

    // The "in" square.
    ShapeBox {
        visible: !root.struck
        x: root.inset
        y: root.inset
        width: 17
        height: 17
        radius: 0.18 * 17
        fillColor: root.ink
    }
    Text {
        visible: !root.struck
        x: root.inset + (17 - width) / 2
        y: root.inset + (17 - height) / 2
        textFormat: Text.PlainText
        text: "in"
        font: MapText.font(0.68 * 17, Font.ExtraBold)
        color: "white"
    }
    // The phone beside the square, and the box around both; or the struck phone alone.
    Symbol {
        id: phone
        visible: root.boxed || root.struck
        x: root.struck ? (17 - width) / 2 : root.inset + 17 + 4
        y: root.struck ? (17 - height) / 2 : (root.implicitHeight - height) / 2
        name: root.struck ? "phone" : root.boxed ? "phone.fill" : ""
        size: root.struck ? 0.78 * 17 : MacFont.pointSize("caption", Plimsy.textScale)
        color: root.struck ? Color.muted : root.ink
    }
    ShapeBox {
        visible: root.boxed
        anchors.fill: parent
        radius: 4
        strokeColor: root.ink
        strokeWidth: 1
    }
    // The strike from (0.92 w, 0.08 h) to (0.08 w, 0.92 h) with round caps, as NoPhoneMark draws it.
    Rectangle {
        visible: root.struck
        readonly property real stroke: 0.13 * 17
        readonly property real span: 0.84 * 17
        width: Math.SQRT2 * span + stroke
        height: stroke
        radius: stroke / 2
        x: 17 / 2 - width / 2
        y: 17 / 2 - height / 2
        rotation: -45
        antialiasing: true
        color: Marks.noPhoneRed
    }
}
