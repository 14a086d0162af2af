import QtQuick
import PlimsyStyle

// A tag chip of the person card's tags editor: filled with a checkmark when the person carries
// the tag, an outline otherwise; dimmed and deaf while disabled.
Rectangle {
    id: chip
    property string text
    property bool selected: false
    signal clicked()

    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 8
    radius: height / 2
    color: selected ? Color.primary : "transparent"
    border.width: 1
    border.color: selected ? Color.primary : Color.line2
    opacity: enabled ? 1 : 0.4
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: selected
    Accessible.onPressAction: if (chip.enabled) chip.clicked()

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        OrbitText {
            visible: chip.selected
            style: "caption"
            weight: Font.Bold
            color: Color.onPrimary
            text: "\u2713"
        }
        OrbitText {
            style: "caption"
            weight: chip.selected ? Font.DemiBold : -1
            color: chip.selected ? Color.onPrimary : Color.text
            text: chip.text
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: chip.enabled
        onClicked: chip.clicked()
    }
    FocusStop { id: stop; enabled: chip.enabled; onActivated: chip.clicked() }
    readonly property bool hasKeys: stop.activeFocus
    function takeKeys() { stop.forceActiveFocus(Qt.TabFocusReason) }
}
