import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText

// A tick box of the table: drawn ticked while `on`; a click reports itself with whether Shift
// was held (a key's or a screen reader's press as a plain click), and the page model decides
// what changes.
FocusButton {
    id: check
    property bool on: false
    signal clickedWith(bool shift)

    // The box follows the text size; its column keeps 20 points at the standard size.
    readonly property real side: Math.round(14 * Plimsy.textScale)
    implicitWidth: Math.max(20, side)
    implicitHeight: Math.max(22, side)
    accessibleRole: Accessible.CheckBox
    Accessible.checked: on
    opacity: enabled ? 1 : Size.disabledOpacity
    // The box is the button's own child: a button's content and background items are made after
    // it, one creation pass each, and every row of the table holds a tick.
    Rectangle {
        anchors.centerIn: parent
        width: check.side
        height: check.side
        radius: 3
        color: check.on ? Color.primary : "transparent"
        border.width: check.on ? 0 : 1.4
        border.color: Color.muted
        // Made only while ticked: most boxes of a table never are.
        Loader {
            anchors.centerIn: parent
            active: check.on
            sourceComponent: Symbol {
                name: "checkmark"
                size: Math.round(10 * Plimsy.textScale)
                color: Color.onPrimary
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: check.enabled
        onClicked: mouse => check.clickedWith((mouse.modifiers & Qt.ShiftModifier) !== 0)
    }
    // Space or Return on the focused box, or a screen reader's press: a plain click. The mouse
    // area above takes the pointer's clicks, so these are the button's only clicks.
    onClicked: check.clickedWith(false)
}
