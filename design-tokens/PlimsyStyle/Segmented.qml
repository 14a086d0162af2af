pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// A row of pill segments on a surface2 track, one selected. The caller owns the value: choosing a
// segment emits `activated` with its value (also when it is already selected), and the caller
// writes it back into `selection`.
Item {
    id: root

    /// The segments, left to right: a list of { value, title }.
    property var options: []
    /// The selected value; the segment whose value equals it is drawn selected.
    property var selection
    property real segmentHeight: Size.segment
    property real minSegmentWidth: Size.segmentMinWidth
    /// Optional font of the titles; absent means the chip role.
    property var font: null
    property real spacing: 0
    property real segmentPadding: 6
    property real trackPadding: 2
    /// Segments grow to share the width the control is given.
    property bool fillsWidth: false
    /// Optional functions from a value to a segment's identifier and accessibility label.
    property var identifier: null
    property var accessibilityLabel: null

    signal activated(var value)

    readonly property int count: options ? options.length : 0
    readonly property real fillWidth: count > 0 ? (width - 2 * trackPadding - spacing * (count - 1)) / count : 0

    implicitWidth: row.implicitWidth + 2 * trackPadding
    implicitHeight: Math.max(Size.tapTarget, segmentHeight + 4)

    ShapeBox {
        objectName: "track"
        anchors.verticalCenter: parent.verticalCenter
        width: root.fillsWidth ? root.width : root.implicitWidth
        height: root.segmentHeight + 4
        radius: Radius.pill
        fillColor: Color.surface2
    }
    Row {
        id: row
        x: root.trackPadding
        height: root.height
        spacing: root.spacing

        Repeater {
            model: root.options
            delegate: FocusButton {
                id: segment

                required property var modelData
                readonly property bool selected: root.selection === modelData.value
                readonly property var givenLabel: root.accessibilityLabel ? root.accessibilityLabel(modelData.value) : null
                readonly property var givenIdentifier: root.identifier ? root.identifier(modelData.value) : null

                objectName: givenIdentifier !== undefined && givenIdentifier !== null ? givenIdentifier : ""
                text: modelData.title
                padding: 0
                height: row.height
                implicitWidth: Math.max(root.minSegmentWidth, title.implicitWidth + 2 * root.segmentPadding)
                width: root.fillsWidth ? Math.max(implicitWidth, root.fillWidth) : implicitWidth
                Accessible.name: givenLabel !== undefined && givenLabel !== null ? givenLabel : modelData.title
                /// Selectable to a screen reader, read when asked rather than set as the item is made (a state
                /// set then, before the name, is heard as a change of a nameless object).
                readonly property bool accessibleSelectable: true
                Accessible.selected: selected
                onClicked: root.activated(modelData.value)

                contentItem: Item {
                    ShapeBox {
                        objectName: "pill"
                        anchors.centerIn: parent
                        width: parent.width
                        height: Math.max(root.segmentHeight, title.implicitHeight)
                        radius: Radius.pill
                        fillColor: segment.selected ? Color.primary : "transparent"
                    }
                    Text {
                        textFormat: Text.PlainText
                        id: title
                        anchors.centerIn: parent
                        text: segment.modelData.title
                        font: Type.withWeight(root.font ? root.font : Type.font("chip", Plimsy.textScale),
                                              segment.selected ? Font.ExtraBold : Font.DemiBold)
                        color: segment.selected ? Color.onPrimary : Color.text
                    }
                }
            }
        }
    }
}
