import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// The outcome of the last placing or label edit, with Undo where it can be undone and × to
// dismiss it. Ctrl+Z runs Undo while it shows, unless a text field holds the keys.
Rectangle {
    id: toast
    required property OrbitNotice notice

    objectName: "mac.orbit.toast"
    implicitWidth: Math.min(660, content.implicitWidth + 32)
    implicitHeight: content.implicitHeight + 16
    radius: 12
    color: Color.toast
    border.width: 1
    border.color: Color.toastLine
    Accessible.role: Accessible.AlertMessage
    Accessible.name: notice.text

    Shortcut {
        sequence: "Ctrl+Z"
        // Off while the page is kept out of the window: the page shown may have its own Ctrl+Z.
        enabled: toast.visible && toast.Window.window !== null && toast.notice.canUndo
        onActivated: toast.notice.undo()
    }

    Row {
        id: content
        x: 16
        y: 8
        spacing: 12
        // The texts' own widths, up to what the 660-point frame leaves beside the buttons;
        // longer texts wrap. Measured apart from the drawn texts, whose widths follow this one.
        TextMetrics { id: messageWidth; font: message.font; text: message.text }
        TextMetrics { id: detailWidth; font: detail.font; text: detail.text }
        Column {
            id: words
            spacing: 4
            width: Math.min(Math.ceil(Math.max(messageWidth.advanceWidth, detail.visible ? detailWidth.advanceWidth : 0)),
                            660 - 32 - (undoWord.visible ? undoWord.implicitWidth + content.spacing : 0)
                            - close.implicitWidth - content.spacing)
            OrbitText {
                id: message
                objectName: "mac.orbit.toast.text"
                width: parent.width
                style: "callout"
                weight: Font.DemiBold
                wraps: true
                text: toast.notice.text
            }
            OrbitText {
                id: detail
                width: parent.width
                visible: toast.notice.detail.length > 0
                style: "caption"
                color: Color.muted
                wraps: true
                text: toast.notice.detail
            }
        }
        OrbitText {
            id: undoWord
            objectName: "mac.orbit.toast.undo"
            y: message.baselineOffset - baselineOffset
            visible: toast.notice.canUndo
            style: "callout"
            weight: Font.Bold
            color: Color.primary
            text: "Undo"
            Accessible.role: Accessible.Button
            Accessible.name: text
            MouseArea {
                anchors.fill: parent
                onClicked: toast.notice.undo()
            }
            FocusStop { onActivated: toast.notice.undo() }
        }
        OrbitText {
            id: close
            objectName: "mac.orbit.toast.dismiss"
            y: message.baselineOffset - baselineOffset
            color: Color.dim
            text: "\u00d7"
            Accessible.role: Accessible.Button
            Accessible.name: "Dismiss"
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                onClicked: toast.notice.dismiss()
            }
            FocusStop { onActivated: toast.notice.dismiss() }
        }
    }
}
