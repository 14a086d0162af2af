import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// One Type as a capsule chip: its coloured dot and word; filled with the Type's colour when on.
Rectangle {
    id: chip
    required property MacOrbitModel page
    /// The Type's raw value.
    required property string type
    property bool on: false
    signal clicked()

    readonly property color tint: page.typeColor(type)

    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 8
    radius: height / 2
    color: on ? tint : Color.surface2
    border.width: 1.4
    border.color: Color.line2
    Accessible.role: Accessible.Button
    Accessible.name: word.text
    Accessible.onPressAction: chip.clicked()

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8; height: 8; radius: 4
            color: chip.tint
        }
        OrbitText {
            id: word
            anchors.verticalCenter: parent.verticalCenter
            style: "callout"
            weight: Font.Medium
            color: chip.on ? Color.onPrimary : Color.text
            text: chip.page.typeWord(chip.type)
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: chip.clicked()
    }
    FocusStop { onActivated: chip.clicked() }
}
