import QtQuick
import PlimsyStyle

// A thin gold bar over a track for `done` of `total`, with an optional "3 of 10" line under it.
// Accessibility reads it as one element with that count, whether or not the line shows.
Column {
    id: root

    property int done: 0
    property int total: 0
    property bool showsCount: true
    /// The drawn fraction: 0 without a total, else done / total kept within 0 and 1.
    readonly property real fraction: total < 1 ? 0 : Math.max(0, Math.min(1, done / total))
    readonly property string countText: qsTr("%1 of %2").arg(done).arg(total)

    spacing: 6
    Accessible.role: Accessible.ProgressBar
    Accessible.name: countText

    Item {
        width: root.width
        height: Size.progressBar
        Accessible.ignored: true

        ShapeBox {
            anchors.fill: parent
            radius: Radius.pill
            fillColor: Color.raise
        }
        ShapeBox {
            objectName: "progressFill"
            width: parent.width * root.fraction
            height: parent.height
            radius: Radius.pill
            fillColor: Color.gold
        }
    }
    StyledText {
        objectName: "progressCount"
        visible: root.showsCount
        role: "subLine"
        text: root.countText
        color: Color.muted
        Accessible.ignored: true
    }
}
