import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// The card over the map when the filters hide every placed person: a line and a button that
// clears the filters.
Rectangle {
    id: card
    required property MacOrbitModel page
    required property MapStage stage

    objectName: "mac.orbit.map.emptyFiltered"
    Accessible.role: Accessible.Grouping
    width: column.implicitWidth + 32
    height: column.implicitHeight + 32
    radius: 12
    color: Color.surface

    // Takes every press and hover over its whole area, so nothing beneath sees them.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
    }

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 12
        OrbitText {
            anchors.horizontalCenter: parent.horizontalCenter
            style: "callout"
            color: Color.muted
            text: card.stage.words.mapEmptyFiltered
        }
        Rectangle {
            objectName: "mac.orbit.map.clearFilters"
            Accessible.role: Accessible.Button
            Accessible.name: clearWords.text
            Accessible.onPressAction: card.page.clearFilter()
            anchors.horizontalCenter: parent.horizontalCenter
            width: clearWords.implicitWidth + 44
            height: clearWords.implicitHeight + 24
            radius: height / 2
            color: Color.primary
            OrbitText {
                id: clearWords
                anchors.centerIn: parent
                style: "headline"
                weight: Font.Bold
                color: Color.onPrimary
                text: card.stage.words.clearFilters
            }
            MouseArea {
                anchors.fill: parent
                onClicked: card.page.clearFilter()
            }
            FocusStop { onActivated: card.page.clearFilter() }
        }
    }
}
