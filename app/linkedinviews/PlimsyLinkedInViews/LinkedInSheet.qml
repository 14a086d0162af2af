import QtQuick
import QtQuick.Controls.Basic as Controls
import QtQuick.Templates as T
import PlimsyStyle

// A review sheet inside the window: modal, 520 wide with 22 of padding and its parts in one
// column 12 apart. It shows from when it is made for as long as it lives, whenever what it is
// declared in is in the window: one made while its page is out of the window, or over a sheet
// not yet shown, opens once that is back, and one its page took out of the window opens again
// as the page comes back. Escape runs `back` (the way back), Return runs `forward` when the sheet
// has a way forward.
Controls.Popup {
    id: sheet
    default property alias body: column.data
    property bool hasForward: false
    // What a screen reader calls the dialog: the sheet's own headline.
    property string title
    signal back()
    signal forward()

    // The text zoom where the sheet is declared: the overlay it shows in sits outside the page.
    readonly property real zoom: parent ? parent.Plimsy.textScale : 1

    anchors.centerIn: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: Controls.Popup.NoAutoClose
    padding: 22
    width: 520
    // In the window: what the sheet is declared in is.
    readonly property bool placed: parent !== null && parent.Window.window !== null
    // Made in the window, it opens at once, taking the keys from what opened it. Shut as it leaves
    // the window, it opens again once the change that placed it back is done: a sheet over it,
    // placed as it opens, then opens after it, on top and with the keys.
    onPlacedChanged: {
        if (!placed && visible) close()
        Qt.callLater(showWherePlaced)
    }
    Component.onCompleted: showWherePlaced()
    function showWherePlaced() {
        if (placed && !visible) open()
    }
    background: ShapeBox { radius: 12; fillColor: Color.sheet; strokeColor: Color.line2; strokeWidth: 1 }
    contentItem: Column {
        id: column
        objectName: sheet.objectName
        Plimsy.textScale: sheet.zoom
        spacing: 12
        focus: true
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.title
        Keys.onEscapePressed: sheet.back()
        Keys.onReturnPressed: if (sheet.hasForward) sheet.forward()
        Keys.onEnterPressed: if (sheet.hasForward) sheet.forward()
    }
}
