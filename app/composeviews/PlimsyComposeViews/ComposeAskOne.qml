import QtQuick
import PlimsyStyle
import PlimsyComposeViews

// The question under the text after a single message got no report: did it send?
Rectangle {
    id: box
    required property ComposePageModel page

    objectName: "mac.compose.ask"
    implicitHeight: Math.max(words.implicitHeight, buttons.implicitHeight) + 16
    radius: 8
    color: Color.raise
    border.width: 1
    border.color: Color.gold
    Accessible.role: Accessible.Grouping
    Accessible.name: ComposeWords.word("didItSend")

    Column {
        id: words
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: box.width - buttons.width - 32
        ComposeText {
            text: ComposeWords.word("didItSend")
            weight: Font.DemiBold
            color: Color.gold
        }
        ComposeText {
            visible: text !== ""
            width: parent.width
            text: box.page.askLine
            style: "caption"
            color: Color.muted
        }
    }
    ComposeAskButtons {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        page: box.page
        answers: "mac.compose.ask"
    }
}
