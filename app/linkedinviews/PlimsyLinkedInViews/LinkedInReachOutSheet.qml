pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyLinkedInViews

// A short LinkedIn note from ticked lines, saved lines and one line of the user's own, with a
// live preview. "Copy & Open LinkedIn" copies it and opens the profile (in the chosen Chrome
// profile when there are several); Cancel and Escape close without copying.
LinkedInSheet {
    id: sheet
    required property LinkedInSheetsView sheets
    required property LinkedInReachOutView reach
    objectName: "mac.linkedin.reachOut"
    title: sheet.reach.title
    onBack: reach.cancel()
    Component.onCompleted: reach.appear()

    LinkedInText { width: parent.width; text: sheet.reach.title; style: "headline"; wraps: true }
    LinkedInText { width: parent.width; text: sheet.reach.lead; style: "callout"; color: Color.muted; wraps: true }
    LinkedInCheckLine { width: parent.width; text: sheet.reach.hiText; on: sheet.reach.hi; onToggled: (on) => sheet.reach.hi = on }
    LinkedInCheckLine {
        objectName: "mac.linkedin.reachOut.connected"
        visible: sheet.reach.showsConnected
        width: parent.width
        on: sheet.reach.connected
        onToggled: (on) => sheet.reach.connected = on
        label: LinkedInSheetField {
            objectName: "mac.linkedin.reachOut.connected.words"
            width: parent.width
            grows: true
            placeholderText: sheet.reach.connectedPlaceholder
            text: sheet.reach.connectedWords
            onTextChanged: sheet.reach.connectedWords = text
        }
    }
    LinkedInCheckLine {
        visible: sheet.reach.showsHowAreThings
        width: parent.width; text: sheet.reach.howAreThingsText
        on: sheet.reach.howAreThings; onToggled: (on) => sheet.reach.howAreThings = on
    }
    LinkedInCheckLine {
        width: parent.width; text: sheet.sheets.word("lineCameToMind")
        on: sheet.reach.cameToMind; onToggled: (on) => sheet.reach.cameToMind = on
    }
    LinkedInText {
        visible: sheet.reach.savedLines.length > 0
        text: sheet.sheets.word("yourLines"); style: "caption"; weight: Font.DemiBold; color: Color.muted
    }
    Repeater {
        model: sheet.reach.savedLines
        delegate: LinkedInCheckLine {
            id: savedLine
            required property var modelData
            objectName: "mac.linkedin.reachOut.saved." + modelData.slot
            width: sheet.availableWidth
            on: modelData.on
            onToggled: (on) => sheet.reach.setSaved(modelData.slot, on)
            label: Row {
                spacing: 8
                width: parent.width
                LinkedInText { width: parent.width - of.width - 8; text: savedLine.modelData.text; style: "callout"; wraps: true }
                LinkedInText { id: of; text: savedLine.modelData.of; style: "caption"; color: Color.muted }
            }
        }
    }
    LinkedInCheckLine {
        visible: sheet.reach.showsNumber
        width: parent.width; text: sheet.sheets.word("lineNumber")
        on: sheet.reach.number; onToggled: (on) => sheet.reach.number = on
    }
    LinkedInCheckLine {
        width: parent.width; text: sheet.sheets.word("lineOwn")
        on: sheet.reach.own; onToggled: (on) => sheet.reach.own = on
    }
    LinkedInSheetField {
        objectName: "mac.linkedin.reachOut.own"
        visible: sheet.reach.own
        width: parent.width
        grows: true
        placeholderText: sheet.sheets.word("lineOwn")
        text: sheet.reach.ownText
        onTextChanged: if (sheet.reach.ownText !== text) sheet.reach.ownText = text
    }
    LinkedInButton {
        objectName: "mac.linkedin.reachOut.saveLine"
        visible: sheet.reach.offersSaveLine && sheet.reach.slotFree
        enabled: !sheet.reach.saving
        look: "goldOutline"
        text: sheet.reach.saveLineText
        onClicked: sheet.reach.saveLine()
    }
    LinkedInText {
        visible: sheet.reach.offersSaveLine && !sheet.reach.slotFree
        width: parent.width; text: sheet.reach.saveLineText; style: "caption"; color: Color.muted; wraps: true
    }
    LinkedInText {
        objectName: "mac.linkedin.reachOut.lineNote"
        visible: sheet.reach.lineNote !== ""
        width: parent.width; text: sheet.reach.lineNote; style: "caption"; color: Color.muted; wraps: true
    }
    Item {
        width: parent.width
        height: preview.implicitHeight + 24
        ShapeBox { anchors.fill: parent; radius: 8; fillColor: Color.surface2 }
        Column {
            id: preview
            x: 12; y: 12
            width: parent.width - 24
            spacing: 4
            LinkedInText { text: sheet.sheets.word("whatsGettingSent"); style: "caption"; weight: Font.DemiBold; color: Color.muted }
            LinkedInText { objectName: "mac.linkedin.reachOut.sent"; width: parent.width; text: sheet.reach.message; style: "callout"; wraps: true }
        }
    }
    Row {
        anchors.right: parent.right
        spacing: 8
        LinkedInButton { look: "quiet"; text: sheet.sheets.word("cancel"); onClicked: sheet.reach.cancel() }
        LinkedInButton {
            id: chrome
            objectName: "mac.linkedin.reachOut.chromeProfile"
            visible: sheet.reach.chromeOffered
            look: "quiet"
            text: sheet.reach.chromeLabel + " \u2304"
            Accessible.description: sheet.sheets.word("chromeProfileHelp")
            onClicked: profileMenu.open()
            MacMenu {
                id: profileMenu
                objectName: "mac.linkedin.reachOut.chromeProfile.menu"
                y: chrome.height
                Repeater {
                    model: sheet.reach.chromeProfiles
                    delegate: MacMenuItem {
                        required property var modelData
                        text: modelData.name
                        onTriggered: sheet.reach.chooseChromeProfile(modelData.directory)
                    }
                }
                Controls.MenuSeparator {}
                MacMenuItem { text: sheet.sheets.word("openInDefault"); onTriggered: sheet.reach.useDefaultBrowser() }
            }
        }
        LinkedInButton {
            objectName: "mac.linkedin.reachOut.send"
            look: "pink"; small: true
            enabled: sheet.reach.message !== ""
            text: sheet.sheets.word("copyAndOpen")
            onClicked: sheet.reach.send()
        }
    }
}
