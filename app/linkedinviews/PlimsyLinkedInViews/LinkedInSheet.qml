import QtQuick
import QtQuick.Controls.Basic as Controls
import QtQuick.Templates as T
import PlimsyStyle

// A review sheet inside the window: modal, 520 wide with 22 of padding and its parts in one
// column 12 apart. It opens as soon as it is made; Escape runs `back` (the way back), Return runs
// `forward` when the sheet has a way forward.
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
    Component.onCompleted: open()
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
