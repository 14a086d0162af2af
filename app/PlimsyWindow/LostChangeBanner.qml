import QtQuick
import PlimsyStyle
import PlimsyWindow

// A change the last run lost, said across the top of the window over whatever page it opens on,
// and kept there, through page switches, until the user dismisses it.
Rectangle {
    id: banner
    required property WindowContext context

    objectName: "mac.lostChange"
    visible: context.lostChange.length > 0
    height: visible ? row.implicitHeight + 20 : 0
    color: Color.surface
    border.color: Color.warn
    Accessible.role: Accessible.AlertMessage
    Accessible.name: context.lostChange

    Row {
        id: row
        x: 16
        y: 10
        width: parent.width - 32
        spacing: 12

        MacText {
            id: line
            objectName: "mac.lostChange.text"
            width: row.width - dismiss.width - row.spacing
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: banner.context.lostChange
        }
        MacButton {
            id: dismiss
            objectName: "mac.lostChange.dismiss"
            look: "quiet"
            anchors.verticalCenter: parent.verticalCenter
            text: banner.context.dismissWord
            Accessible.name: banner.context.dismissWord
            onClicked: banner.context.dismissLostChange()
        }
    }
}
