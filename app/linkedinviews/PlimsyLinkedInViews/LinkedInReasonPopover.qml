import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyLinkedInViews

// The reason of one table row: pick, type, clear. Opened on the row's reason cell; every action
// and Escape end it through `closed`.
Controls.Popup {
    id: popover
    required property LinkedInSheetsView sheets
    required property LinkedInReasonView reasonView
    padding: 16
    width: 260
    modal: false
    focus: true
    closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
    Component.onCompleted: open()
    Connections {
        target: popover.reasonView
        function onDismiss() { popover.close() }
    }
    background: ShapeBox { radius: 10; fillColor: Color.sheet; strokeColor: Color.line2; strokeWidth: 1 }
    readonly property real zoom: parent ? parent.Plimsy.textScale : 1
    contentItem: Column {
        objectName: "mac.linkedin.reasonPopover"
        Plimsy.textScale: popover.zoom
        spacing: 8
        Keys.onReturnPressed: popover.reasonView.add()
        LinkedInText { width: parent.width; text: popover.reasonView.title; style: "callout"; weight: Font.DemiBold; wraps: true }
        LinkedInReasonPicker {
            width: parent.width
            reasonView: popover.reasonView
            placeholder: popover.sheets.word("newReason")
        }
        Row {
            width: parent.width
            spacing: 8
            LinkedInButton {
                objectName: "mac.linkedin.reason.clear"
                visible: popover.reasonView.showsClear
                look: "quiet"; text: popover.sheets.word("clearReason")
                onClicked: popover.reasonView.clear()
            }
            LinkedInButton {
                objectName: "mac.linkedin.reason.add"
                look: "pink"; small: true
                enabled: popover.reasonView.canAdd
                text: popover.reasonView.addText
                onClicked: popover.reasonView.add()
            }
        }
    }
}
