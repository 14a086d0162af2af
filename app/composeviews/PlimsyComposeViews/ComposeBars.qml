pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle

// The queue's progress: one bar per message this computer sends, gold once sent or skipped.
Row {
    id: strip
    required property var bars

    spacing: 4
    Accessible.ignored: true
    Repeater {
        model: strip.bars
        delegate: Rectangle {
            required property bool modelData
            width: strip.bars.length > 0 ? (strip.width - strip.spacing * (strip.bars.length - 1)) / strip.bars.length : 0
            height: 4
            radius: 2
            color: modelData ? Color.gold : Color.line2
        }
    }
}
