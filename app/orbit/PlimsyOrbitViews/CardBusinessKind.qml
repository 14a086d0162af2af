import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// The kind of a placed Business line on the person card: its line, then the eight kinds; a
// click sets the kind, a click on the kind already set clears it.
Column {
    id: block
    required property PersonCardModel card
    required property var entry

    objectName: visible ? "mac.orbit.drawer.kind" : ""
    spacing: 4
    topPadding: 4
    Accessible.role: Accessible.Grouping
    Accessible.name: entry.kindLine

    OrbitText {
        objectName: block.visible ? "mac.orbit.drawer.kind.now" : ""
        width: block.width
        style: "caption"
        weight: Font.DemiBold
        color: Color.dim
        wraps: true
        text: block.entry.kindLine
    }
    BusinessKindGrid {
        width: block.width
        page: block.card.page
        identifier: "mac.orbit.drawer.kind"
        picked: block.entry.kind
        onPick: kind => block.card.tapKind(kind)
    }
}
