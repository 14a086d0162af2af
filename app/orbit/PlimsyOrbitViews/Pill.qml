import QtQuick
import PlimsyStyle

// The capsule toggle of the toolbar: accent-filled when on. One that starts something rather than
// turning it on (Other…) toggles nothing and is a button to a reader.
Rectangle {
    id: pill
    property bool on: false
    property bool toggles: true
    property string text
    signal clicked()

    implicitWidth: words.implicitWidth + 24
    implicitHeight: words.implicitHeight + 8
    radius: height / 2
    color: on ? Color.primary : Color.surface
    border.width: 1
    border.color: on ? Color.primary : Color.line2
    Accessible.role: toggles ? Accessible.CheckBox : Accessible.Button
    Accessible.name: text
    Accessible.checkable: toggles
    Accessible.checked: toggles && on
    Accessible.onPressAction: pill.clicked()

    OrbitText {
        id: words
        anchors.centerIn: parent
        style: "callout"
        weight: pill.on ? Font.DemiBold : -1
        color: pill.on ? Color.onPrimary : Color.text
        text: pill.text
    }
    MouseArea {
        anchors.fill: parent
        onClicked: pill.clicked()
    }
    FocusStop { onActivated: pill.clicked() }
}
