import QtQuick
import PlimsyStyle

// A small text button of the orbit pages: quiet (outlined) or pink-outlined.
Rectangle {
    id: button
    property string text
    property bool pink: false
    /// Shown as a tooltip while the pointer rests on the button; empty: none.
    property string help
    signal clicked()

    implicitWidth: words.implicitWidth + 20
    implicitHeight: words.implicitHeight + 8
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: pink ? Color.primary : Color.line2
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: if (button.enabled) button.clicked()
    HelpTip { shows: hover.hovered && button.help.length > 0; text: button.help }
    HoverHandler { id: hover; enabled: button.help.length > 0 }

    OrbitText {
        id: words
        anchors.centerIn: parent
        style: "callout"
        weight: Font.DemiBold
        color: button.pink ? Color.primary : Color.text
        text: button.text
    }
    MouseArea {
        anchors.fill: parent
        enabled: button.enabled
        onClicked: button.clicked()
    }
    FocusStop { onActivated: button.clicked() }
}
