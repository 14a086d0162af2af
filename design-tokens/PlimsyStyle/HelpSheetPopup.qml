import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// A help sheet presented over the window while `presented` is true: the sheet container has the
// sheet ground with 26-point top corners, and its "Done" word sets `presented` to false. The
// content is the items declared inside.
T.Popup {
    id: popup

    /// Shows the sheet while true; "Done" sets it to false (and emits `dismissed`).
    property bool presented: false
    property string title
    /// Identifier of the sheet as a whole.
    property string identifier
    default property alias content: sheet.content

    signal dismissed()

    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    visible: presented
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 360
    height: parent ? Math.round(parent.height * 0.6) : 400
    padding: 0

    background: SheetPresentation {}
    contentItem: HelpSheet {
        id: sheet
        objectName: popup.identifier
        color: "transparent"
        title: popup.title
        Accessible.role: Accessible.Dialog
        Accessible.name: popup.title
        onDone: {
            popup.presented = false
            popup.dismissed()
        }
    }
}
