import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyLinkedInViews

// The placer of a row whose person is only on LinkedIn, under the row's name. Shown while the
// page model names the row; closing it (Escape, a click outside, its own close) stops the
// placing while the model still names this row.
Controls.Popup {
    id: popover
    required property LinkedInPageView page
    required property string rowId
    readonly property LinkedInPlacerView placerView: page.sheets.placer(rowId)

    padding: 0
    margins: 8
    focus: true
    closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
    background: null
    Component.onCompleted: open()
    onClosed: page.closePlacer(rowId)
    Connections {
        target: popover.placerView
        function onClosed() { popover.close() }
    }
    // The text zoom of the row: the overlay it shows in sits outside the page.
    readonly property real zoom: parent ? parent.Plimsy.textScale : 1
    contentItem: LinkedInOnlyPlacer {
        Plimsy.textScale: popover.zoom
        focus: true
        sheets: popover.page.sheets
        placerView: popover.placerView
        Accessible.role: Accessible.Dialog
        Accessible.name: popover.placerView ? popover.placerView.title : ""
    }
}
