import QtQuick
import PlimsyLinkedInViews

// A row's reconnect reason while the user edits it: the row's own popover under the reason cell,
// or the Reconnect page's picker sheet when the Reconnect page model takes the row. `closed`
// comes once either has ended.
Item {
    id: host
    required property LinkedInSheetsView sheets
    required property string rowId
    required property Item anchor
    signal closed()

    readonly property LinkedInReasonView reasonView: sheets.reasonPopover(rowId)
    Component.onCompleted: if (reasonView === null) closed()
    Connections {
        target: host.reasonView
        function onDismiss() { host.closed() }
    }
    Loader {
        active: host.reasonView !== null && host.reasonView.picker === null
        sourceComponent: LinkedInReasonPopover {
            sheets: host.sheets
            reasonView: host.reasonView
            parent: host.anchor
            y: host.anchor.height + 4
            onClosed: host.closed()
        }
    }
    Loader {
        active: host.reasonView !== null && host.reasonView.picker !== null
        sourceComponent: LinkedInReconnectPicker { picker: host.reasonView.picker }
    }
}
