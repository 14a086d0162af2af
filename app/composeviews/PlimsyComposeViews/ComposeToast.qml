import QtQuick
import PlimsyStyle
import PlimsyComposeViews

// A short confirmation over the bottom of the Composer page (in a window, the window's notice
// draws it over the page's panes and sheets).
Rectangle {
    required property string line

    objectName: "mac.compose.toast"
    implicitWidth: words.implicitWidth + 32
    implicitHeight: words.implicitHeight + 16
    radius: 12
    color: Color.toast
    border.width: 1
    border.color: Color.toastLine
    Accessible.role: Accessible.AlertMessage
    Accessible.name: line

    ComposeText {
        id: words
        objectName: "mac.compose.toast.text"
        anchors.centerIn: parent
        text: parent.line
        style: "callout"
        weight: Font.DemiBold
    }
}
