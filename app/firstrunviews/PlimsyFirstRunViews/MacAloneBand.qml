import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// One letter band of the A-to-Z list, on the sidebar's ground.
Rectangle {
    id: band
    property string letter

    objectName: "mac.orbit.alone.band." + letter
    implicitHeight: label.implicitHeight + 8
    color: DesignTokens.sidebar
    Accessible.role: Accessible.Heading
    // The band of names that start with no letter is drawn "#", a sign a reader spells out.
    Accessible.name: letter === "#" ? "Names starting with a number or sign" : letter

    DailyText {
        id: label
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        style: "caption"
        weight: Font.Bold
        color: Color.gold
        text: band.letter
    }
}
