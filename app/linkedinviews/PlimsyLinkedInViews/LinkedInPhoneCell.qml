import QtQuick
import QtQml
import PlimsyStyle
import PlimsyLinkedInViews

// The "In your phone" cell: the confirmed contact with its place and number and how far a sent
// update got; a likely match with ✓ ✕ ? ⌕ (and a menu when several cards share its keys); or
// "—" and ⌕ for someone not in the phone.
Column {
    id: cell
    required property LinkedInPageView page
    required property var row  // the row: its roles and fonts
    spacing: row.phoneState === "toConfirm" ? 4 : 0
    // Whether the contact's name and phone line show.
    readonly property bool showsContact: row.phoneState === "confirmed" || (row.phoneState === "toConfirm" && row.cardsTitle === "")
    readonly property bool showsStatus: row.phoneState === "confirmed" && row.updateStatus !== ""
    readonly property bool showsAuto: row.phoneState === "confirmed" && row.phoneAuto

    // Confirmed and likely: the contact's name and phone line (unless the cards menu stands in),
    // and how far a sent update got. Made only for the rows that show them: most connections are
    // not in the phone.
    Loader {
        active: cell.showsContact
        visible: active
        width: cell.width
        sourceComponent: Column {
            Item {
                width: cell.width
                height: contactName.height
                Text {
                    id: contactName
                    width: Math.min(implicitWidth, cell.width - (autoMark.visible ? autoMark.width + 4 : 0))
                    text: cell.row.phoneName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: cell.row.calloutBold
                    color: Color.text
                }
                Text {
                    id: autoMark
                    visible: cell.showsAuto
                    x: contactName.width + 4
                    text: visible ? cell.page.word("rowYes") : ""
                    textFormat: Text.PlainText
                    font: cell.row.caption
                    color: Color.muted
                }
            }
            Text {
                visible: text !== ""
                width: cell.width
                text: cell.row.phoneLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: cell.row.caption
                color: Color.muted
            }
            Text {
                objectName: "mac.linkedin.row.updateStatus"
                visible: cell.showsStatus
                width: cell.width
                text: cell.showsStatus ? cell.row.updateStatusText : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: cell.row.captionBold
                color: cell.row.updateStatus === "applied" ? Color.good : Color.muted
            }
        }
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
            Text {
                id: cardsText
                text: cell.row.cardsTitle
                textFormat: Text.PlainText
                font: cell.row.callout
                color: Color.text
            }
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
            Text {
                visible: cell.row.phoneState === "notInPhone"
                anchors.verticalCenter: parent.verticalCenter
                text: cell.row.none
                textFormat: Text.PlainText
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
                        LinkedInRowButton {
                            required property var modelData
                            objectName: "mac.linkedin.row." + modelData[0]
                            labelFont: cell.row.buttonFont
                            text: cell.page.word(modelData[1])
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
            LinkedInRowButton {
                objectName: "mac.linkedin.row.link"
                labelFont: cell.row.buttonFont
                text: cell.page.word("rowLink")
                Accessible.name: cell.page.word("helpLink")
                onClicked: cell.page.linkRow(cell.row.rowId)
            }
        }
    }
}
