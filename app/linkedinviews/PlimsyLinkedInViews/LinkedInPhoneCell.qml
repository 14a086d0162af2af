import QtQuick
import QtQml
import QtQuick.Controls.Basic as Controls
import PlimsyStyle

// The "In your phone" cell: the confirmed contact with its place and number and how far a sent
// update got; a likely match with ✓ ✕ ? ⌕ (and a menu when several cards share its keys); or
// "—" and ⌕ for someone not in the phone.
Column {
    id: cell
    required property QtObject page
    required property var row  // the row's roles
    property int step: 0
    spacing: row.phoneState === "toConfirm" ? 4 : 0

    // Confirmed and likely: the contact's name and phone line (unless the cards menu stands in).
    Row {
        visible: cell.row.phoneState === "confirmed" || (cell.row.phoneState === "toConfirm" && cell.row.cardsTitle === "")
        spacing: 4
        LinkedInText {
            width: Math.min(implicitWidth, cell.width - (autoMark.visible ? autoMark.width + 4 : 0))
            text: "\u2068" + cell.row.phoneName + "\u2069"
            style: "callout"
            weight: Font.DemiBold
            step: cell.step
        }
        LinkedInText {
            id: autoMark
            visible: cell.row.phoneState === "confirmed" && cell.row.phoneAuto
            text: cell.page.word("rowYes")
            style: "caption"
            step: cell.step
            color: Color.muted
            Accessible.description: cell.page.word("autoHelp")
        }
    }
    LinkedInText {
        visible: (cell.row.phoneState === "confirmed" || (cell.row.phoneState === "toConfirm" && cell.row.cardsTitle === ""))
                 && text !== ""
        width: cell.width
        text: cell.row.phoneLine
        style: "caption"
        step: cell.step
        color: Color.muted
    }
    LinkedInText {
        objectName: "mac.linkedin.row.updateStatus"
        visible: cell.row.phoneState === "confirmed" && cell.row.updateStatus !== ""
        width: cell.width
        text: cell.row.updateStatusText
        style: "caption"
        weight: Font.DemiBold
        step: cell.step
        color: cell.row.updateStatus === "applied" ? Color.good : Color.muted
    }
    FocusButton {
        id: cards
        objectName: "mac.linkedin.row.cards"
        visible: cell.row.phoneState === "toConfirm" && cell.row.cardsTitle !== ""
        accessibleRole: Accessible.ButtonMenu
        Accessible.name: cell.row.cardsTitle
        implicitWidth: cardsText.implicitWidth
        implicitHeight: cardsText.implicitHeight
        contentItem: LinkedInText { id: cardsText; text: cell.row.cardsTitle; style: "callout"; step: cell.step }
        onClicked: cardsLoader.item.popup(cards, 0, cards.height)
        Loader {
            id: cardsLoader
            active: cards.visible
            sourceComponent: cardsComponent
        }
        Component {
            id: cardsComponent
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
    Row {
        spacing: 4
        visible: cell.row.phoneState !== "confirmed"
        LinkedInText {
            visible: cell.row.phoneState === "notInPhone"
            anchors.verticalCenter: parent.verticalCenter
            text: cell.page.word("none")
            Accessible.name: cell.page.word("phoneNone")
            style: "callout"
            step: cell.step
            color: Color.muted
        }
        // The four buttons are made once; a likely match shows all four, anyone else only the
        // link button, so a reused row makes no new items.
        Repeater {
            model: [["yes", "rowYes", "helpYes"], ["no", "rowNo", "helpNo"], ["unsure", "rowUnsure", "helpUnsure"],
                    ["link", "rowLink", "helpLink"]]
            LinkedInButton {
                required property var modelData
                visible: modelData[0] === "link" || cell.row.phoneState === "toConfirm"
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
                    case "unsure": cell.page.notSure(id); break
                    default: cell.page.linkRow(id)
                    }
                }
            }
        }
    }
}
