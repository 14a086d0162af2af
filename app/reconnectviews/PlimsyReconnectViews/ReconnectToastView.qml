import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyReconnectViews

// The toast after an act: its words, Undo while it can be undone, and a close button. No timer:
// it stays until closed, undone or replaced.
Item {
    id: toast
    required property ReconnectPageView page

    objectName: "mac.reconnect.toast"
    Accessible.role: Accessible.AlertMessage
    Accessible.name: page.toastText
    visible: page.hasToast
    height: visible ? row.implicitHeight + 16 : 0

    ShapeBox {
        anchors.fill: parent
        radius: 12
        fillColor: Color.toast
        strokeColor: Color.toastLine
        strokeWidth: 1
    }
    Row {
        id: row
        x: 16
        y: 8
        width: parent.width - 32
        spacing: 12
        ReconnectText {
            objectName: "mac.reconnect.toast.text"
            width: row.width - undo.width - close.width - 2 * row.spacing
            text: toast.page.toastText
            style: "callout"
            weight: Font.DemiBold
            wraps: true
        }
        ReconnectLinkButton {
            id: undo
            objectName: "mac.reconnect.toast.undo"
            visible: toast.page.toastUndo
            width: visible ? implicitWidth : 0
            text: toast.page.word("undo")
            style: "callout"
            weight: Font.Bold
            tint: Color.primary
            onClicked: toast.page.undo()
        }
        FocusButton {
            id: close
            objectName: "mac.reconnect.toast.close"
            Accessible.role: Accessible.Button
            Accessible.name: "Close"
            width: 16
            height: 16
            contentItem: Symbol { name: "xmark"; size: 12; color: Color.dim }
            onClicked: toast.page.closeToast()
        }
    }
}
