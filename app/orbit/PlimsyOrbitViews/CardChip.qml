import QtQuick
import PlimsyStyle

// A tag chip of the person card's tags editor: filled with a checkmark when the person carries
// the tag, an outline otherwise; dimmed and deaf while disabled. The card shows every known tag
// as one, so a chip is kept to a capsule, its words and the area that takes the pointer and the
// keys (the chip's Tab stop, and its one object to a screen reader); the editor draws the one
// focus ring around the chip that has the keys.
Rectangle {
    id: chip
    property string text
    property bool selected: false
    /// What a screen reader hears it as: a tag to tick, or a button.
    property int accessibleRole: Accessible.CheckBox
    signal clicked()

    readonly property bool hasKeys: stop.activeFocus
    function takeKeys() { stop.forceActiveFocus(Qt.TabFocusReason) }

    implicitWidth: words.implicitWidth + 16
    implicitHeight: words.implicitHeight + 8
    radius: height / 2
    color: selected ? Color.primary : "transparent"
    border.width: 1
    border.color: selected ? Color.primary : Color.line2
    opacity: enabled ? 1 : 0.4

    OrbitText {
        id: words
        anchors.centerIn: parent
        style: "caption"
        weight: chip.selected ? Font.DemiBold : -1
        color: chip.selected ? Color.onPrimary : Color.text
        // The checkmark goes before the tag's words, in the same line.
        text: chip.selected ? "\u2713\u2009" + chip.text : chip.text
    }
    MouseArea {
        id: stop
        anchors.fill: parent
        enabled: chip.enabled
        // A Tab stop while the chip can be pressed; only the keys give it focus, a click not.
        activeFocusOnTab: enabled && visible
        onClicked: chip.clicked()
        Keys.onReturnPressed: (event) => stop.activate(event)
        Keys.onEnterPressed: (event) => stop.activate(event)
        Keys.onSpacePressed: (event) => stop.activate(event)
        function activate(event) {
            if (event.isAutoRepeat) return
            event.accepted = true
            chip.clicked()
        }
        Accessible.role: chip.accessibleRole
        Accessible.name: chip.text
        Accessible.checked: chip.selected
        Accessible.onPressAction: if (chip.enabled) chip.clicked()
    }
}
