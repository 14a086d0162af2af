import QtQuick
import PlimsyStyle

// A read-only tag: its words in a thin outline.
Rectangle {
    id: chip
    property string text
    implicitWidth: words.implicitWidth + 16
    implicitHeight: words.implicitHeight + 4
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: Color.line2
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    OrbitText {
        id: words
        anchors.centerIn: parent
        style: "caption"
        color: Color.muted
        text: chip.text
    }
}
