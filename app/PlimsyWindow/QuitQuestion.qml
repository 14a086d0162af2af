import QtQuick
import PlimsyStyle
import PlimsyWindow

// Asks before a quit loses an edit held only in memory, naming the folder that can't be
// written; the pages beneath take no clicks while it shows. Escape or Cancel keeps running.
Rectangle {
    id: sheet
    required property WindowContext context

    objectName: "mac.quitQuestion.scrim"
    visible: context.quitQuestion.length > 0
    color: Qt.rgba(0, 0, 0, 0.25)
    // The keys go to the question while it shows.
    onVisibleChanged: if (visible) card.forceActiveFocus()

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        id: card
        objectName: "mac.quitQuestion"
        anchors.centerIn: parent
        // Wider as the text grows, so its buttons stay within it.
        width: Math.min(440 * Plimsy.textScale, parent.width - 40)
        height: column.implicitHeight + 40
        radius: 12
        color: Color.surface
        border.color: Color.line
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.context.quitQuestionTitle
        Accessible.description: sheet.context.quitQuestion
        Keys.onEscapePressed: sheet.context.cancelQuit()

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
                text: sheet.context.quitQuestionTitle
            }
            MacText {
                objectName: "mac.quitQuestion.detail"
                width: parent.width
                wrapMode: Text.Wrap
                color: Color.muted
                text: sheet.context.quitQuestion
            }
            Row {
                spacing: 8
                anchors.right: parent.right
                MacButton {
                    objectName: "mac.quitQuestion.cancel"
                    look: "quiet"
                    text: sheet.context.keepRunning
                    onClicked: sheet.context.cancelQuit()
                }
                MacButton {
                    objectName: "mac.quitQuestion.quit"
                    look: "pink"
                    small: true
                    text: sheet.context.quitAnyway
                    onClicked: sheet.context.confirmQuit()
                }
            }
        }
    }
}
