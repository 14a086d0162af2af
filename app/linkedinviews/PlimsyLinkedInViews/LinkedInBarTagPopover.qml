pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText
import PlimsyLinkedInViews

// The selection bar's tag popover: who the tag reaches and who is skipped, the tags in use as
// chips, and a field for a new tag. A chip or Return tags the ticked rows and closes it.
Controls.Popup {
    id: popover
    required property LinkedInPageView page
    property string typed: ""

    padding: 16
    // Kept inside the window: pushed up when it would reach past the bottom.
    margins: 8
    focus: true
    width: 260 + 32 + Math.max(0, (Plimsy.textScale - 1) * 120)
    closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
    onAboutToShow: typed = ""
    background: ShapeBox { radius: 10; fillColor: Color.surface; strokeColor: Color.line2; strokeWidth: 1 }

    function tag(text) {
        page.tagTicked(text)
        close()
    }

    contentItem: Column {
        objectName: "mac.linkedin.select.tagEditor"
        Accessible.role: Accessible.Dialog
        Accessible.name: popover.page.tagTitle
        spacing: 8
        LinkedInText {
            objectName: "mac.linkedin.select.tagTitle"
            width: parent.width
            text: popover.page.tagTitle
            style: "callout"
            weight: Font.DemiBold
            wraps: true
        }
        LinkedInText {
            objectName: "mac.linkedin.select.tagSkips"
            visible: text !== ""
            width: parent.width
            text: popover.page.tagSkips
            style: "caption"
            color: Color.muted
            wraps: true
        }
        LinkedInText {
            objectName: "mac.linkedin.select.tagNone"
            visible: popover.page.tagReachesNobody
            width: parent.width
            text: popover.page.word("barTagNone")
            style: "caption"
            color: Color.muted
            wraps: true
        }
        Flow {
            visible: !popover.page.tagReachesNobody && popover.page.hasOrbit
            width: parent.width
            spacing: 4
            Repeater {
                model: popover.page.tagChips
                FocusButton {
                    id: tagChip
                    required property string modelData
                    objectName: "mac.linkedin.select.tagChip." + modelData
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData
                    implicitWidth: chipText.implicitWidth + 16
                    implicitHeight: chipText.implicitHeight + 6
                    background: ShapeBox { radius: height / 2; fillColor: Color.surface2; strokeColor: Color.line2; strokeWidth: 1 }
                    contentItem: LinkedInText { id: chipText; text: tagChip.modelData; style: "callout"; horizontalAlignment: Text.AlignHCenter }
                    onClicked: popover.tag(modelData)
                }
            }
        }
        LinkedInField {
            objectName: "mac.linkedin.select.tagOther"
            visible: !popover.page.tagReachesNobody
            width: parent.width
            placeholderText: popover.page.word("otherPrompt")
            // Said as the card's tag field is, without the drawn return sign.
            Accessible.name: "New tag"
            Accessible.description: "One word. Return adds it."
            text: popover.typed
            onTextEdited: popover.typed = text
            onAccepted: popover.tag(popover.typed)
        }
    }
}
