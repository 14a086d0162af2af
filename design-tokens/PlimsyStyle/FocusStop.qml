import QtQuick
import PlimsyStyle

// The keyboard stop of an item the pointer presses (a row, a person, a pill drawn by hand): it
// fills its parent, is a Tab stop while enabled, draws the focus ring while it holds focus (only
// the keys give it focus) and says `activated` on Return, Enter or Space. To a screen reader it
// stands in for its parent, one object with the parent's role, name, description and states:
// the parent itself is left out, so the control is not heard twice.
Item {
    id: stop

    signal activated()

    /// The corner radius the ring follows: the parent's when it has one.
    property real controlRadius: parent && parent.radius !== undefined ? parent.radius : 6

    anchors.fill: parent
    activeFocusOnTab: enabled && visible

    Keys.onReturnPressed: (event) => stop.activate(event)
    Keys.onEnterPressed: (event) => stop.activate(event)
    Keys.onSpacePressed: (event) => stop.activate(event)
    function activate(event) {
        if (event.isAutoRepeat) return
        event.accepted = true
        stop.activated()
    }

    Accessible.role: parent ? parent.Accessible.role : Accessible.Button
    Accessible.name: parent ? parent.Accessible.name : ""
    Accessible.description: parent ? parent.Accessible.description : ""
    Accessible.checkable: parent ? parent.Accessible.checkable : false
    Accessible.checked: parent ? parent.Accessible.checked : false
    Accessible.selectable: parent ? parent.Accessible.selectable : false
    Accessible.selected: parent ? parent.Accessible.selected : false
    /// A toggle or a choice to a screen reader, as the control says (read when asked, not set).
    readonly property var accessibleCheckable: parent ? parent.accessibleCheckable : undefined
    readonly property var accessibleSelectable: parent ? parent.accessibleSelectable : undefined
    /// Whether what the control opens is open, for a control that opens and closes.
    readonly property var accessibleExpanded: parent ? parent.accessibleExpanded : undefined
    Accessible.onPressAction: stop.activated()
    // While the stop is shown it is the control's one object; a hidden stop leaves the parent.
    Component.onCompleted: if (parent) parent.Accessible.ignored = Qt.binding(() => stop.visible)

    FocusRing {
        control: stop
        shown: stop.activeFocus
        controlRadius: stop.controlRadius
    }
}
