import QtQuick
import PlimsyStyle

// A segmented choice of a number of items, with optional captions before and after, in the
// "regular" or "compact" density. As with `Segmented`, the caller owns `selection`.
Row {
    id: root

    property var options: []
    property var selection
    /// "regular" or "compact".
    property string density: "regular"
    /// Optional captions before and after the control.
    property var leading: null
    property var trailing: null
    property bool fillsWidth: false
    property var leadingIdentifier: null
    property var identifier: null
    property var accessibilityLabel: null
    /// The colour of the surroundings, which the trailing caption takes.
    property color trailingColor: Color.text

    signal activated(var value)

    readonly property bool compact: density === "compact"

    spacing: compact ? 2 : 8

    StyledText {
        objectName: root.leadingIdentifier ? root.leadingIdentifier : ""
        anchors.verticalCenter: parent.verticalCenter
        visible: root.leading !== null && root.leading !== undefined
        role: "caption"
        weight: Font.DemiBold
        text: visible ? root.leading : ""
        color: Color.muted
    }
    Segmented {
        anchors.verticalCenter: parent.verticalCenter
        options: root.options
        selection: root.selection
        segmentHeight: root.compact ? Size.segmentCompact : Size.segment
        minSegmentWidth: root.compact ? Size.segmentCompactMinWidth : Size.segmentMinWidth
        // The sans has digits of one width by default.
        font: Type.fontAt(root.compact ? "caption" : "chip", root.compact ? 12 : 14)
        spacing: 0
        segmentPadding: root.compact ? 5 : 6
        trackPadding: root.compact ? 0 : 2
        fillsWidth: root.fillsWidth
        identifier: root.identifier
        accessibilityLabel: root.accessibilityLabel
        onActivated: value => root.activated(value)
    }
    StyledText {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.trailing !== null && root.trailing !== undefined
        role: "subLine"
        weight: Font.DemiBold
        text: visible ? root.trailing : ""
        color: root.trailingColor
    }
}
