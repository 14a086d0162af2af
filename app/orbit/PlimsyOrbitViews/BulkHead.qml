import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// The head of the bulk popovers: the title upper-cased, the read-only note and the line about
// ticked people an edit skips.
Column {
    id: head
    required property string title
    required property BulkEdit bulk

    spacing: 8

    OrbitText {
        width: head.width
        style: "caption"
        weight: Font.DemiBold
        color: Color.muted
        text: head.title
    }
    OrbitText {
        objectName: "mac.orbit.dock.readOnly"
        visible: head.bulk.readOnlyNote.length > 0
        width: head.width
        style: "caption"
        weight: Font.DemiBold
        color: Color.gold
        wraps: true
        text: head.bulk.readOnlyNote
    }
    OrbitText {
        objectName: "mac.orbit.dock.skipped"
        visible: head.bulk.skippedLine.length > 0
        width: head.width
        style: "caption"
        color: Color.muted
        wraps: true
        text: head.bulk.skippedLine
    }
}
