import QtQuick
import PlimsyStyle
import PlimsyLinkedInViews

// The match-and-update round: one card at a time, answered by its buttons or keys, with "Update
// all", "Confirm all", the linking panel and the done text; "Done" and Escape close it. Hosts the
// apply-all and confirm-all sheets.
LinkedInSheet {
    id: sheet
    required property LinkedInSheetsView sheets
    required property LinkedInRoundView round
    objectName: "mac.linkedin.round"
    title: sheet.sheets.word("matchUpdateTitle")
    width: 900
    onBack: round.done()
    Component.onCompleted: round.appear()
    // Opened, the keys go to the first question's card (whose first stop says whom it asks),
    // not to the buttons above it; and a stop the next question takes away (the card giving way
    // to the linking panel, or the panel to the next card) leaves them to the new one's.
    readonly property Item firstStop: panelLoader.item ? (panelLoader.item as LinkedInRoundPanel).firstStop
        : cardLoader.item ? (cardLoader.item as LinkedInRoundCard).firstStop : null

    // The one-key answers, read from the window wherever the focus is, unless a field is typed in.
    LinkedInRoundKeyReader {
        visible: false
        handle: (name) => sheet.round.handleName(name)
    }

    // Each answer asks the next question, and a screen reader hears it where the keys go: the
    // card's first stop, the linking panel's (unless its search already took them), and "Done"
    // once nothing is left to ask. Only keys left in the round itself (or dropped with what
    // showed the question before) move; a sheet over it keeps its own. Run once the new question
    // is shown.
    Connections {
        target: sheet.round
        function onQuestionChanged() {
            keysToTheQuestion.keysWere = sheet.contentItem.Window.activeFocusItem
            keysToTheQuestion.restart()
        }
    }
    Timer {
        id: keysToTheQuestion
        interval: 0
        // Where the keys were as the question changed.
        property Item keysWere: null
        function holds(outer: Item, item: Item): bool {
            for (let at = item; at; at = at.parent)
                if (at === outer) return true
            return false
        }
        onTriggered: {
            const body = sheet.contentItem
            const at = body.Window.activeFocusItem
            if (!sheet.opened || (at && at !== body.parent && !holds(body, at))) return
            const asked = (panelLoader.active ? panelLoader.item : cardLoader.active ? cardLoader.item : null) as Item
            let next = doneButton
            if (asked) {
                if (at && holds(asked, at) && "cursorPosition" in at) return
                next = asked.nextItemInFocusChain(true)
                if (!next || !holds(asked, next)) return
            }
            // From the keys the new stop shows its ring; after a click it takes them quietly.
            const byKeys = !at || !("visualFocus" in at) || at.visualFocus
            // The card stays from one question to the next: keys still on its first stop leave it
            // and come back, so that the next question is heard there too. Keys the new question's
            // first stop took since (the stop they were on went with the question) were heard there.
            if (next === at && at !== keysToTheQuestion.keysWere) return
            if (next === at) body.forceActiveFocus(Qt.OtherFocusReason)
            next.forceActiveFocus(byKeys ? Qt.TabFocusReason : Qt.OtherFocusReason)
        }
    }

    Item {
        width: parent.width
        height: Math.max(title.height, updateAll.height)
        Row {
            spacing: 8
            anchors.verticalCenter: parent.verticalCenter
            LinkedInText { id: title; text: sheet.sheets.word("matchUpdateTitle"); style: "headline" }
            LinkedInText {
                objectName: "mac.linkedin.round.progress"
                anchors.verticalCenter: parent.verticalCenter
                visible: sheet.round.hasCard
                text: sheet.round.progress; style: "caption"; color: Color.muted
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            LinkedInButton {
                id: updateAll
                objectName: "mac.linkedin.round.updateAll"
                visible: sheet.round.updateAllText !== ""
                look: "pinkOutline"; text: sheet.round.updateAllText
                onClicked: sheet.round.updateAll()
            }
            LinkedInButton {
                objectName: "mac.linkedin.round.confirmAll"
                visible: sheet.round.confirmAllText !== ""
                look: "quiet"; text: sheet.round.confirmAllText
                onClicked: sheet.round.openConfirmAll()
            }
        }
    }
    Loader {
        id: panelLoader
        width: parent.width
        active: sheet.round.panelOpen
        visible: active
        sourceComponent: LinkedInRoundPanel { sheets: sheet.sheets; round: sheet.round }
    }
    // The card of the question asked: made once while there are questions to ask, and given each
    // next one (its texts follow the round). Its first stop takes the keys with each question.
    Loader {
        id: cardLoader
        width: sheet.availableWidth
        active: !sheet.round.panelOpen && sheet.round.hasCard
        visible: active
        sourceComponent: LinkedInRoundCard { sheets: sheet.sheets; round: sheet.round }
    }
    LinkedInText {
        objectName: "mac.linkedin.round.doneText"
        visible: !sheet.round.panelOpen && !sheet.round.hasCard
        text: sheet.sheets.word("updateRoundDone"); style: "callout"; color: Color.muted
    }
    LinkedInText {
        width: parent.width; text: sheet.sheets.word("updateRoundFoot"); style: "caption"; color: Color.muted; wraps: true
        Accessible.name: sheet.sheets.word("updateRoundFootSpoken")
    }
    Item {
        width: parent.width
        height: doneButton.height
        LinkedInButton { id: doneButton; anchors.right: parent.right; objectName: "mac.linkedin.round.done"; look: "quiet"; text: sheet.sheets.word("done"); onClicked: sheet.round.done() }
    }
    Loader {
        active: sheet.round.applyAllOpen
        sourceComponent: LinkedInApplyAllSheet { sheets: sheet.sheets; round: sheet.round }
    }
    Loader {
        active: sheet.sheets.confirmAllOpen
        sourceComponent: LinkedInConfirmAllSheet { sheets: sheet.sheets }
    }
}
