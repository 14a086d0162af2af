import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyLinkedInViews

// The bar over the ticked rows: their count, Reconnect about…, Confirm n…, # Tag (with its
// popover), Archive and Clear · Esc.
Item {
    id: bar
    required property LinkedInPageView page
    property bool tagShown: false

    objectName: "mac.linkedin.select.bar"
    Accessible.role: Accessible.ToolBar
    implicitHeight: row.implicitHeight + 16

    ShapeBox { anchors.fill: parent; radius: 8; fillColor: Color.surface2 }
    Row {
        id: row
        x: 8
        y: 8
        spacing: 8
        LinkedInText {
            objectName: "mac.linkedin.select.count"
            anchors.verticalCenter: parent.verticalCenter
            text: bar.page.selectedText
            style: "callout"
            weight: Font.DemiBold
        }
        LinkedInButton {
            objectName: "mac.linkedin.select.reconnect"
            look: "pink"
            small: true
            text: bar.page.word("reconnectAbout")
            onClicked: bar.page.reconnectTicked()
        }
        LinkedInButton {
            id: confirmButton
            objectName: "mac.linkedin.select.confirm"
            look: "pinkOutline"
            text: bar.page.confirmText
            enabled: bar.page.confirmEnabled
            HelpTip { shows: confirmButton.hovered; text: bar.page.confirmHelp }
            onClicked: bar.page.confirmTicked()
        }
        LinkedInButton {
            id: tag
            objectName: "mac.linkedin.select.tag"
            look: "quiet"
            text: bar.page.word("tag")
            onClicked: {
                bar.page.refreshTag()
                bar.tagShown = true
                tagPopover.open()
            }
        }
        LinkedInButton {
            objectName: "mac.linkedin.select.archive"
            look: "quiet"
            text: bar.page.word("archive")
            onClicked: bar.page.archiveTicked()
        }
        FocusButton {
            objectName: "mac.linkedin.select.clear"
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.Button
            Accessible.name: clearText.text
            implicitWidth: clearText.implicitWidth
            implicitHeight: clearText.implicitHeight
            contentItem: LinkedInText { id: clearText; text: bar.page.word("clearEsc"); style: "callout"; color: Color.muted }
            onClicked: bar.page.clearSelection()
        }
    }
    LinkedInBarTagPopover {
        id: tagPopover
        page: bar.page
        y: tag.y + tag.height + 8
        x: row.x + tag.x
        onClosed: bar.tagShown = false
    }
}
