import QtQuick
import PlimsyStyle
import PlimsyComposeViews

// A short confirmation over the bottom of the Composer page.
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
        anchors.centerIn: parent
        text: parent.line
        style: "callout"
        weight: Font.DemiBold
    }
}
