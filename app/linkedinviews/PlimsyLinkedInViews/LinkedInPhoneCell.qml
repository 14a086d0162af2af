import QtQuick
import QtQml
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyLinkedInViews

// The "In your phone" cell: the confirmed contact with its place and number and how far a sent
// update got; a likely match with ✓ ✕ ? ⌕ (and a menu when several cards share its keys); or
// "—" and ⌕ for someone not in the phone.
Column {
    id: cell
    required property LinkedInPageView page
    required property var row  // the row's roles
    spacing: row.phoneState === "toConfirm" ? 4 : 0
    // Whether the contact's name and phone line show. A line the cell does not show holds no
    // words: a text laid out unseen costs a row shown for another connection as much as one seen.
    readonly property bool showsContact: row.phoneState === "confirmed" || (row.phoneState === "toConfirm" && row.cardsTitle === "")
    readonly property bool showsStatus: row.phoneState === "confirmed" && row.updateStatus !== ""

    // Confirmed and likely: the contact's name and phone line (unless the cards menu stands in).
    Row {
        visible: cell.showsContact
        spacing: 4
        LinkedInText {
            width: Math.min(implicitWidth, cell.width - (autoMark.visible ? autoMark.width + 4 : 0))
            text: cell.showsContact ? cell.row.phoneName : ""
            font: cell.row.calloutBold
        }
        LinkedInText {
            id: autoMark
            visible: cell.row.phoneState === "confirmed" && cell.row.phoneAuto
            text: visible ? cell.page.word("rowYes") : ""
            font: cell.row.caption
            color: Color.muted
            Accessible.description: visible ? cell.page.word("autoHelp") : ""
        }
    }
    LinkedInText {
        visible: cell.showsContact && text !== ""
        width: cell.width
        text: cell.showsContact ? cell.row.phoneLine : ""
        font: cell.row.caption
        color: Color.muted
    }
    LinkedInText {
        objectName: "mac.linkedin.row.updateStatus"
        visible: cell.showsStatus
        width: cell.width
        text: cell.showsStatus ? cell.row.updateStatusText : ""
        font: cell.row.captionBold
        color: cell.row.updateStatus === "applied" ? Color.good : Color.muted
    }
    // The buttons are made only for the rows that show them: the cards menu and the answers for
    // a likely match, the link button for anyone not confirmed; a row shown for another
    // connection makes its own.
    Loader {
        active: cell.row.phoneState === "toConfirm" && cell.row.cardsTitle !== ""
        visible: active
        sourceComponent: FocusButton {
            id: cards
            objectName: "mac.linkedin.row.cards"
            accessibleRole: Accessible.ButtonMenu
            Accessible.name: cell.row.cardsTitle
            implicitWidth: cardsText.implicitWidth
            implicitHeight: cardsText.implicitHeight
            contentItem: LinkedInText { id: cardsText; text: cell.row.cardsTitle; font: cell.row.callout }
            onClicked: cardsMenu.popup(cards, 0, cards.height)
            MacMenu {
                id: cardsMenu
                Instantiator {
                    model: cell.row.cards
                    delegate: MacMenuItem {
                        required property string modelData
                        required property int index
                        text: modelData
                        onTriggered: cell.page.pickCard(cell.row.rowId, index)
                    }
                    onObjectAdded: (index, item) => cardsMenu.insertItem(index, item)
                    onObjectRemoved: (index, item) => cardsMenu.removeItem(item)
                }
            }
        }
    }
    // "—" or the answers, and the link button: for anyone not confirmed.
    Loader {
        active: cell.row.phoneState !== "confirmed"
        visible: active
        sourceComponent: Row {
            spacing: 4
            LinkedInText {
                visible: cell.row.phoneState === "notInPhone"
                anchors.verticalCenter: parent.verticalCenter
                text: cell.page.word("none")
                Accessible.name: cell.page.word("phoneNone")
                font: cell.row.callout
                color: Color.muted
            }
            Loader {
                active: cell.row.phoneState === "toConfirm"
                visible: active
                sourceComponent: Row {
                    spacing: 4
                    Repeater {
                        model: [["yes", "rowYes", "helpYes"], ["no", "rowNo", "helpNo"], ["unsure", "rowUnsure", "helpUnsure"]]
                        LinkedInButton {
                            required property var modelData
                            objectName: "mac.linkedin.row." + modelData[0]
                            look: "goldOutline"
                            text: cell.page.word(modelData[1])
                            implicitWidth: Math.max(22, implicitContentWidth + leftPadding + rightPadding)
                            Accessible.name: cell.page.word(modelData[2])
                            onClicked: {
                                const id = cell.row.rowId
                                switch (modelData[0]) {
                                case "yes": cell.page.samePerson(id); break
                                case "no": cell.page.notThem(id); break
                                default: cell.page.notSure(id)
                                }
                            }
                        }
                    }
                }
            }
            LinkedInButton {
                objectName: "mac.linkedin.row.link"
                look: "goldOutline"
                text: cell.page.word("rowLink")
                implicitWidth: Math.max(22, implicitContentWidth + leftPadding + rightPadding)
                Accessible.name: cell.page.word("helpLink")
                onClicked: cell.page.linkRow(cell.row.rowId)
            }
        }
    }
}
