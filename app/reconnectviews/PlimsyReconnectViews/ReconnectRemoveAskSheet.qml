pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyReconnectViews

// Which of the row's prompts to remove: a choice starting at the first, "Not yet" (Escape) and
// "Remove" (Return).
Controls.Popup {
    id: sheet
    required property ReconnectPageView page
    property int picked: 0

    modal: true
    focus: true
    closePolicy: Controls.Popup.CloseOnEscape
    padding: 22
    width: 320
    onAboutToShow: picked = 0
    onClosed: page.cancelRemove()
    function follow() {
        if (page.removeAskOpen) open()
        else close()
    }
    Component.onCompleted: follow()
    Connections {
        target: sheet.page
        function onRemoveAskChanged() { sheet.follow() }
    }
    background: ShapeBox { radius: 12; fillColor: Color.surface; strokeColor: Color.line2; strokeWidth: 1 }

    contentItem: Column {
        objectName: "mac.reconnect.removeFrom"
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.page.word("removeFrom")
        spacing: 12
        focus: true
        Keys.onReturnPressed: sheet.page.confirmRemove(sheet.picked)
        Keys.onEnterPressed: sheet.page.confirmRemove(sheet.picked)

        ReconnectText { text: sheet.page.word("removeFrom"); style: "headline" }
        Repeater {
            model: sheet.page.removeChoices
            delegate: ReconnectRadio {
                required property int key
                required property string label
                text: label
                objectName: "mac.reconnect.removeFrom.choice"
                on: sheet.picked === key
                onClicked: sheet.picked = key
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            MacButton {
                objectName: "mac.reconnect.removeFrom.notYet"
                look: "quiet"
                text: sheet.page.word("notYet")
                onClicked: sheet.page.cancelRemove()
            }
            MacButton {
                objectName: "mac.reconnect.removeFrom.remove"
                look: "pink"
                small: true
                text: sheet.page.word("remove")
                onClicked: sheet.page.confirmRemove(sheet.picked)
            }
        }
    }
}
