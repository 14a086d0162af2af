import QtQuick
import PlimsyStyle

// An item already picked: the caller's leading view (the items declared inside), the title on
// one line, and a cross that removes it, on a pink capsule exactly `chipHeight` high.
Item {
    id: root

    property string title
    property real chipHeight: Size.chip
    /// Optional font replacing the chip role.
    property var font: null
    property string removeLabel
    property var removeIdentifier
    /// The leading view, such as a face.
    default property alias leading: leadingSlot.data

    signal removed()

    implicitWidth: 4 + leadingSlot.width + titleText.implicitWidth + remove.width + 2 * row.spacing
    implicitHeight: chipHeight

    ChipCapsule {
        anchors.fill: parent
        tone: "picked"
        lineWidth: Size.chipStroke
    }
    Row {
        id: row
        x: 4
        height: root.height
        spacing: 4
        Item {
            id: leadingSlot
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            width: implicitWidth
            height: implicitHeight
        }
        Text {
            textFormat: Text.PlainText
            id: titleText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, root.width - 4 - leadingSlot.width - remove.width - 2 * row.spacing))
            text: root.title
            font: root.font ? root.font : Type.font("chip", Plimsy.textScale)
            color: Color.onPrimary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        PickedChipRemove {
            id: remove
            label: root.removeLabel
            identifier: root.removeIdentifier
            chipHeight: root.chipHeight
            onClicked: root.removed()
        }
    }
}
