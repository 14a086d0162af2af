import QtQuick
import QtQuick.Templates as T
import PlimsyStyle
import PlimsyOrbitViews
import PlimsyText

// An on/off chip of the tags editor: the tag on a capsule, filled and ticked while the person
// carries it, outlined while not; drawn at 40 percent and inert when disabled.
FocusButton {
    id: chip
    /// Whether the person carries the tag.
    property bool on: false

    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    opacity: enabled ? 1 : Size.disabledOpacity
    accessibleRole: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: on

    contentItem: Item {
        implicitWidth: label.implicitWidth + (tick.visible ? tick.width + 4 : 0)
        implicitHeight: Math.max(label.implicitHeight, tick.visible ? tick.height : 0)
        OrbitText {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            // Cut with an ellipsis when the flow gives the chip less than it asks for.
            width: Math.min(implicitWidth, parent.width - (tick.visible ? tick.width + 4 : 0))
            style: "caption"
            weight: chip.on ? Font.DemiBold : -1
            color: chip.on ? Color.onPrimary : Color.text
            text: chip.text
        }
        Symbol {
            id: tick
            visible: chip.on
            anchors.left: label.right
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark"
            size: MacFont.pointSize("caption", Plimsy.textScale)
            color: Color.onPrimary
        }
    }
    background: ShapeBox {
        radius: height / 2
        fillColor: chip.on ? Color.primary : "transparent"
        strokeWidth: 1
        strokeColor: chip.on ? Color.primary : Color.line2
    }
}
