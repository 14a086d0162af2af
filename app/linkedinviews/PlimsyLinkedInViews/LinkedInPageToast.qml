import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyLinkedInViews

// The page's one-line report of the last action, with Close. No timer: it stays until closed or
// replaced; a long text wraps and Close stays beside it.
Item {
    id: toast
    required property LinkedInPageView page

    objectName: "mac.linkedin.toast"
    Accessible.role: Accessible.AlertMessage
    Accessible.name: page.toast
    visible: page.toast !== ""
    implicitHeight: visible ? row.implicitHeight + 24 + 32 : 0

    ShapeBox {
        x: 16
        y: 16
        width: parent.width - 32
        height: parent.height - 32
        radius: 12
        fillColor: Color.toast
    }
    Row {
        id: row
        x: 28
        y: 28
        width: parent.width - 56
        spacing: 12
        LinkedInText {
            objectName: "mac.linkedin.toast.text"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - close.width - row.spacing
            text: toast.page.toast
            style: "callout"
            weight: Font.DemiBold
            wraps: true
        }
        FocusButton {
            id: close
            objectName: "mac.linkedin.toast.close"
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.Button
            Accessible.name: closeText.text
            implicitWidth: closeText.implicitWidth
            implicitHeight: closeText.implicitHeight
            contentItem: LinkedInText { id: closeText; text: toast.page.word("close"); style: "callout"; color: Color.muted }
            onClicked: toast.page.closeToast()
        }
    }
}
