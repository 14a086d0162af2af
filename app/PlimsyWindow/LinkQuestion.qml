import QtQuick
import PlimsyStyle
import PlimsyWindow

// Asks before an opened pairing link pairs this computer or replaces its pairing; only its two
// buttons end it.
Rectangle {
    id: question
    required property WindowContext context

    objectName: "mac.pairLink.question"
    visible: context.linkQuestion
    // Wider as the text grows, so its buttons stay within it.
    width: Math.min(440 * Plimsy.textScale, parent ? parent.width - 40 : 440 * Plimsy.textScale)
    height: column.implicitHeight + 40
    radius: 12
    color: Color.surface
    border.color: Color.line
    Accessible.role: Accessible.Dialog
    Accessible.name: context.linkQuestionTitle

    Column {
        id: column
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 12

        MacText {
            width: parent.width
            textStyle: "headline"
            wrapMode: Text.Wrap
            text: question.context.linkQuestionTitle
        }
        MacText {
            objectName: "mac.pairLink.detail"
            width: parent.width
            wrapMode: Text.Wrap
            color: Color.muted
            text: question.context.linkQuestionDetail
        }
        Row {
            spacing: 8
            anchors.right: parent.right
            MacButton {
                objectName: "mac.pairLink.keep"
                look: "quiet"
                text: question.context.linkQuestionDrop
                onClicked: question.context.dropPendingLink()
            }
            MacButton {
                objectName: "mac.pairLink.replace"
                look: "pink"
                small: true
                text: question.context.linkQuestionAccept
                onClicked: question.context.acceptPendingLink()
            }
        }
    }
}
