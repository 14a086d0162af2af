import QtQuick
import PlimsyStyle

// A gold-outlined push button of a table row (Actions, Link and a likely match's answers): the
// LinkedIn page's "goldOutline" look, drawn by the button's own children. A button's content
// and background items are made after the button, each in a creation pass of its own; a table
// row holds several buttons, and its first screenful is made in the frames of the page's visit.
FocusButton {
    id: control
    /// The label's font: the row's semibold callout at the window's text size.
    property font labelFont
    leftPadding: 8
    rightPadding: 8
    topPadding: 2
    bottomPadding: 2
    implicitWidth: Math.max(22, label.implicitWidth + leftPadding + rightPadding)
    implicitHeight: label.implicitHeight + topPadding + bottomPadding
    opacity: enabled ? 1 : Size.disabledOpacity

    ShapeBox {
        anchors.fill: parent
        radius: 8
        fillColor: control.down ? Color.surface2 : "transparent"
        strokeWidth: 1
        strokeColor: Color.gold
    }
    Text {
        id: label
        x: (control.width - width) / 2
        y: control.topPadding
        textFormat: Text.PlainText
        text: control.text
        font: control.labelFont
        color: Color.text
    }
}
