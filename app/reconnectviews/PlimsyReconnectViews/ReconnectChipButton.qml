import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle

// One chip of the list's filter: a reason chip on the primary colour when on, a topic chip on
// gold when on; off, a topic chip has a dashed gold outline.
FocusButton {
    id: chip
    property bool on: false
    property bool topic: false

    objectName: topic ? "mac.reconnect.chip.topic" : "mac.reconnect.chip.reason"
    Accessible.role: Accessible.Button
    Accessible.name: text
    /// A toggle to a screen reader, read when asked rather than set as the button is made (a state
    /// set then, before the name, is heard as a change of a nameless object).
    readonly property bool accessibleCheckable: true
    Accessible.checked: on
    leftPadding: 10
    rightPadding: 10
    topPadding: 3
    bottomPadding: 3
    contentItem: ReconnectText {
        text: chip.text
        style: "caption"
        weight: chip.on ? Font.DemiBold : -1
        color: chip.on ? Color.onPrimary : Color.text
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    background: ShapeBox {
        radius: height / 2
        fillColor: chip.on ? (chip.topic ? Color.gold : Color.primary) : Color.surface
        strokeWidth: 1
        strokeColor: chip.topic ? Color.gold : Color.line2
        dashed: chip.topic && !chip.on
        dashOn: 3
        dashOff: 3
    }
}
