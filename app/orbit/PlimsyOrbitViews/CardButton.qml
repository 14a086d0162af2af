import QtQuick
import PlimsyStyle

// A small raised button of the person card: its title on one line at its own size, a rounded
// surface with a line border, the raised fill only while pressed, dimmed while disabled.
Rectangle {
    id: button
    property string text
    property string help
    signal clicked()

    implicitWidth: words.implicitWidth + 16
    implicitHeight: words.implicitHeight + 8
    radius: 8
    color: press.pressed ? Color.raise : Color.surface2
    border.width: 1
    border.color: Color.line2
    opacity: enabled ? 1 : 0.4
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: help
    Accessible.onPressAction: if (button.enabled) button.clicked()
    HelpTip { shows: hover.hovered && button.help.length > 0; text: button.help }
    HoverHandler { id: hover }

    OrbitText {
        id: words
        anchors.centerIn: parent
        style: "callout"
        weight: Font.Medium
        text: button.text
    }
    MouseArea {
        id: press
        anchors.fill: parent
        enabled: button.enabled
        onClicked: button.clicked()
    }
    FocusStop { enabled: button.enabled; onActivated: button.clicked() }
}
