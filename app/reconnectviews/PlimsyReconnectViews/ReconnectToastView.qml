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
    // A toast that replaces the one shown (the undo's "Undone" after an act's) is shown again,
    // so that a screen reader is told it as a new toast, not only a rename.
    property bool shown: true
    // Set once, not bound: a binding would take the new toast's id before the handler below
    // compares it, and the new toast would not be told.
    property string toldID
    Component.onCompleted: toldID = page.toastID
    Connections {
        target: toast.page
        function onToastChanged() {
            if (toast.page.toastID === toast.toldID) return
            const replaced = toast.toldID !== "" && toast.page.toastID !== ""
            toast.toldID = toast.page.toastID
            if (!replaced) return
            toast.shown = false
            toast.shown = true
        }
    }
    visible: page.hasToast && shown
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
