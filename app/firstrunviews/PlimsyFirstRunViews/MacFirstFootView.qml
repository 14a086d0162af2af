import QtQuick
import PlimsyStyle
import PlimsyDailyViews
import PlimsyFirstRunViews

// The sidebar's foot while no phone is paired: where the first run stands and, once alone, the
// link that brings the beta card back.
Rectangle {
    id: foot

    /// The window's FirstRunModel.
    required property MacFirstRunModel firstRun

    objectName: "mac.first.foot"
    Accessible.role: Accessible.Grouping
    Accessible.name: firstRun.footTitle
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Color.bg
    border.width: 1
    border.color: Color.line

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 4

        DailyText {
            objectName: "mac.first.foot.title"
            width: parent.width
            style: "callout"
            weight: Font.DemiBold
            // Whole at any text size: at the largest, "Unsorted · A to Z" takes two lines.
            wraps: true
            text: foot.firstRun.footTitle
        }
        DailyText {
            objectName: "mac.first.foot.detail"
            visible: text.length > 0
            width: parent.width
            style: "caption"
            color: Color.muted
            wraps: true
            text: foot.firstRun.footDetail
        }
        DailyLink {
            objectName: "mac.first.foot.request"
            visible: foot.firstRun.footRequest
            width: Math.min(implicitWidth, parent.width)
            wraps: true
            style: "caption"
            text: foot.firstRun.words.footRequest
            onClicked: foot.firstRun.reopenCard()
        }
    }
}
