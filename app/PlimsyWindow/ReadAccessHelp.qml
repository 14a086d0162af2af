pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyWindow

// The help for giving Plimsy read access to its folder, over the whole window: the steps that
// name the folder, a button that opens it and one that checks again. The pages beneath take no
// clicks while it shows; Escape or Close ends it.
Rectangle {
    id: sheet
    required property ReadAccessHelpModel help

    objectName: "mac.readAccess.scrim"
    visible: help.shown
    color: Qt.rgba(0, 0, 0, 0.25)

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        id: card
        objectName: "mac.readAccess.help"
        anchors.centerIn: parent
        // Wider as the text grows, so its buttons stay within it.
        width: Math.min(520 * Plimsy.textScale, parent.width - 40)
        height: column.implicitHeight + 48
        radius: 12
        color: Color.surface
        border.color: Color.line
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.help.title
        focus: sheet.visible
        Keys.onEscapePressed: sheet.help.close()

        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 12

            MacText {
                objectName: "mac.readAccess.title"
                width: parent.width
                textStyle: "headline"
                wrapMode: Text.Wrap
                text: sheet.help.title
            }
            Repeater {
                model: sheet.help.steps
                delegate: MacText {
                    required property int index
                    required property string modelData
                    objectName: "mac.readAccess.step" + index
                    width: column.width
                    wrapMode: Text.Wrap
                    color: Color.muted
                    text: (index + 1) + ". " + modelData
                }
            }
            Row {
                spacing: 8
                anchors.right: parent.right
                MacButton {
                    objectName: "mac.readAccess.close"
                    look: "quiet"
                    text: sheet.help.closeTitle
                    onClicked: sheet.help.close()
                }
                MacButton {
                    objectName: "mac.readAccess.openFolder"
                    look: "quiet"
                    text: sheet.help.openFolderTitle
                    onClicked: sheet.help.openFolder()
                }
                MacButton {
                    objectName: "mac.readAccess.checkAgain"
                    look: "pink"
                    small: true
                    text: sheet.help.checkAgainTitle
                    onClicked: sheet.help.checkAgain()
                }
            }
        }
    }
}
