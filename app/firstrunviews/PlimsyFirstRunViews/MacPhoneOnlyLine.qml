import QtQuick
import PlimsyStyle
import PlimsyDailyViews
import PlimsyFirstRunViews

// One line for places that only work with the phone: "This needs your iPhone." and the link that
// brings the beta card back on the People page.
Row {
    id: line

    /// The window's FirstRunModel.
    required property MacFirstRunModel firstRun

    objectName: "mac.first.phoneOnly"
    spacing: 8

    DailyText {
        anchors.verticalCenter: parent.verticalCenter
        style: "callout"
        color: Color.muted
        text: line.firstRun.words.phoneOnly
    }
    DailyLink {
        objectName: "mac.first.phoneOnly.request"
        anchors.verticalCenter: parent.verticalCenter
        text: line.firstRun.words.footRequest
        onClicked: line.firstRun.reopenCard()
    }
}
