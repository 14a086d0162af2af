import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// The footnote under a group of rows or cards: small muted text, wrapped to as many lines as it
// needs, 4 points in from each side and 8 below what precedes it.
Item {
    id: root

    property string text

    implicitWidth: label.implicitWidth + 2 * Space.xs
    implicitHeight: label.implicitHeight + Space.s
    Layout.fillWidth: true

    StyledText {
        id: label
        x: Space.xs
        y: Space.s
        width: root.width - 2 * Space.xs
        role: "subLine"
        text: root.text
        textFormat: Text.PlainText
        color: Color.muted
        wrapMode: Text.Wrap
    }
}
