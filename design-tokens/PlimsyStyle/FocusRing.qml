import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// The keyboard focus ring: a gold outline just outside a control, drawn while the control has
// focus from the keyboard (Tab, Backtab or a shortcut; never after a click). Every focusable
// control of the style holds one; items that are not controls set `shown` themselves.
Rectangle {
    id: ring
    /// The item ringed; the ring's parent by default.
    property Item control: parent
    /// The control ringed, when the item is one.
    readonly property T.Control asControl: control as T.Control
    /// Whether the ring shows: the control's `visualFocus` when it is a control.
    property bool shown: asControl !== null && asControl.visualFocus
    /// The control's own corner radius, which the ring follows one gap out; the radius of the
    /// control's background when it has one.
    property real controlRadius: asControl !== null && asControl.background !== null
                                 && asControl.background.radius !== undefined ? asControl.background.radius : 6
    readonly property real gap: 2

    x: control !== null && control !== parent ? control.x - gap : -gap
    y: control !== null && control !== parent ? control.y - gap : -gap
    width: control !== null ? control.width + 2 * gap : 0
    height: control !== null ? control.height + 2 * gap : 0
    radius: controlRadius + gap
    z: 1000
    color: "transparent"
    border.width: 2
    border.color: Color.gold
    visible: shown
    Accessible.ignored: true
}
