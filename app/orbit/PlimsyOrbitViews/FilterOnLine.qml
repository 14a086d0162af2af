import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// The filters in force above the grid or the map, with a button that clears them all.
Rectangle {
    id: line
    required property MacOrbitModel page
    required property string text

    objectName: "mac.orbit.filterLine"
    implicitHeight: Math.max(words.implicitHeight, clear.implicitHeight) + 16
    radius: 12
    color: Color.surface2
    border.width: 1
    border.color: Color.primary
    Accessible.role: Accessible.Grouping
    Accessible.name: text

    OrbitText {
        id: words
        objectName: "mac.orbit.filterLine.text"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: line.width - 24 - clear.width - 12
        style: "callout"
        weight: Font.DemiBold
        color: Color.primary
        wraps: true
        maximumLineCount: 2
        elide: Text.ElideRight
        text: line.text
    }
    QuietButton {
        id: clear
        objectName: "mac.orbit.filterLine.clear"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        pink: true
        text: "Clear filters"
        onClicked: line.page.clearFilter()
    }
}
