import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText
import PlimsyReconnectViews

// The right column: the card of the selected row (why they are here, the name, the outreach box,
// the question after a hand-off, message, call and LinkedIn, mark tried, snooze and remove), or
// "Pick someone on the left." while no row is selected.
Flickable {
    id: column
    required property ReconnectPageView page

    contentWidth: width
    contentHeight: card.implicitHeight + 64
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Controls.ScrollBar.vertical: Controls.ScrollBar {}

    ReconnectText {
        visible: !column.page.hasCard
        x: 32
        y: 32
        text: column.page.cardPlaceholder
        style: "callout"
        color: Color.muted
    }

    Column {
        id: card
        objectName: "mac.reconnect.card"
        Accessible.role: Accessible.Grouping
        // Named by the person, as a reader says where the keys came to.
        Accessible.name: column.page.name
        visible: column.page.hasCard
        x: 32
        y: 32
        width: Math.max(0, Math.min(column.width - 64, 860))
        spacing: 16

        // Why they are here, the name, the sub line.
        Column {
            width: parent.width
            spacing: 4
            ReconnectText {
                objectName: "mac.reconnect.card.why"
                width: parent.width
                text: column.page.why
                style: "caption"
                weight: Font.DemiBold
                color: Color.gold
                wraps: true
            }
            // A name from outside may be of any length: three lines at most, elided, and the whole
            // name, selectable, from a click until the focus moves on (in the same place).
            Item {
                id: nameSpot
                property bool showsWhole: false
                width: parent.width
                implicitHeight: shortName.implicitHeight
                clip: true
                Text {
                    id: shortName
                    objectName: "mac.reconnect.card.nameShown"
                    width: parent.width
                    visible: !nameSpot.showsWhole
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font: name.font
                    color: Color.text
                    text: column.page.name
                    Accessible.ignored: true
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.IBeamCursor
                        onPressed: {
                            nameSpot.showsWhole = true
                            name.forceActiveFocus()
                        }
                    }
                }
                Flickable {
                    anchors.fill: parent
                    visible: nameSpot.showsWhole
                    contentWidth: width
                    contentHeight: name.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    TextEdit {
                        id: name
                        textFormat: TextEdit.PlainText
                        objectName: "mac.reconnect.card.name"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        width: nameSpot.width
                        readOnly: true
                        selectByMouse: true
                        text: column.page.name
                        font: MacFont.font("title2", Plimsy.textScale, 0, Font.Bold)
                        color: Color.text
                        wrapMode: TextEdit.Wrap
                        onActiveFocusChanged: if (!activeFocus) nameSpot.showsWhole = false
                    }
                }
            }
            ReconnectText {
                visible: column.page.sub !== ""
                text: column.page.sub
                style: "callout"
                color: Color.muted
            }
        }

        // The outreach box.
        Item {
            objectName: "mac.reconnect.box"
            Accessible.role: Accessible.Grouping
            Accessible.name: label.text
            visible: column.page.showsBox
            width: parent.width
            height: visible ? boxContent.implicitHeight + 24 : 0
            ShapeBox {
                anchors.fill: parent
                radius: 8
                fillColor: Color.surface2
                strokeColor: Color.gold
                strokeWidth: 1
            }
            Column {
                id: boxContent
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8
                Item {
                    width: parent.width
                    height: Math.max(label.implicitHeight, addTopic.implicitHeight)
                    ReconnectText {
                        id: label
                        text: column.page.word("outreach")
                        style: "caption"
                        weight: Font.Bold
                        color: Color.gold
                    }
                    ReconnectLinkButton {
                        id: addTopic
                        objectName: "mac.reconnect.box.addTopic"
                        anchors.right: parent.right
                        visible: column.page.canAddTopic
                        text: column.page.word("addTopic")
                        onClicked: column.page.addTopic()
                    }
                }
                Repeater {
                    model: column.page.box
                    delegate: ReconnectBoxRow {
                        width: boxContent.width
                        page: column.page
                    }
                }
            }
        }

        // The question after a hand-off.
        Item {
            objectName: "mac.reconnect.ask"
            Accessible.role: Accessible.Grouping
            Accessible.name: column.page.ask
            visible: column.page.ask !== ""
            width: parent.width
            height: visible ? askRow.implicitHeight + 16 : 0
            Rectangle { anchors.fill: parent; radius: 8; color: Color.surface2 }
            Row {
                id: askRow
                x: 8
                y: 8
                spacing: 12
                ReconnectText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: column.page.ask
                    style: "callout"
                    weight: Font.DemiBold
                }
                MacButton {
                    objectName: "mac.reconnect.ask.yes"
                    look: "pink"
                    small: true
                    text: column.page.word("yes")
                    onClicked: column.page.answer(true)
                }
                MacButton {
                    objectName: "mac.reconnect.ask.other"
                    look: "quiet"
                    text: column.page.askOther
                    onClicked: column.page.answer(false)
                }
            }
        }

        // Message, call and LinkedIn.
        Row {
            spacing: 8
            MacButton {
                id: sendMessage
                objectName: "mac.reconnect.send.message"
                visible: !column.page.linkedInOnly
                enabled: column.page.hasPhone
                look: "pink"
                small: true
                text: column.page.word("message")
                HelpTip { shows: sendMessage.hovered && !column.page.hasPhone; text: column.page.word("noNumberHere") }
                onClicked: column.page.handOff("message")
            }
            MacButton {
                id: sendCall
                objectName: "mac.reconnect.send.call"
                visible: !column.page.linkedInOnly
                enabled: column.page.hasPhone
                look: "quiet"
                text: column.page.word("call")
                HelpTip { shows: sendCall.hovered && !column.page.hasPhone; text: column.page.word("noNumberHere") }
                onClicked: column.page.handOff("call")
            }
            MacButton {
                objectName: "mac.reconnect.send.linkedIn"
                visible: column.page.linkedInOnly || column.page.hasProfile
                look: column.page.linkedInOnly ? "pink" : "quiet"
                small: column.page.linkedInOnly
                text: column.page.word("linkedIn")
                onClicked: column.page.handOff("linkedIn")
            }
        }

        // Mark tried.
        MacButton {
            id: markTried
            objectName: "mac.reconnect.markTried"
            visible: column.page.showsMarkTried
            look: "goldOutline"
            text: column.page.word("markTriedEllipsis")
            onClicked: markTriedPopover.open()
            Controls.Popup {
                id: markTriedPopover
                y: markTried.height + 4
                // Moved into the window where it would run out of it (the day picker at the larger text sizes).
                margins: 8
                focus: true
                padding: 16
                closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
                background: ShapeBox { radius: 8; fillColor: Color.surface; strokeColor: Color.line2; strokeWidth: 1 }
                contentItem: Loader {
                    focus: true
                    active: markTriedPopover.visible
                    sourceComponent: ReconnectMarkTriedPopover {
                        page: column.page
                        onClose: markTriedPopover.close()
                    }
                }
            }
        }

        // Snooze and remove.
        Row {
            spacing: 8
            MacButton {
                id: snooze
                objectName: "mac.reconnect.snooze"
                look: "quiet"
                enabled: column.page.canSnooze
                text: column.page.word("snooze")
                onClicked: snoozeMenu.open()
                MacMenu {
                    id: snoozeMenu
                    objectName: "mac.reconnect.snoozeMenu"
                    // Named as the button that opens it, for a screen reader.
                    title: snooze.text
                    y: snooze.height + 4
                    Repeater {
                        model: column.page.snoozeTexts()
                        delegate: MacMenuItem {
                            required property int index
                            required property string modelData
                            objectName: "mac.reconnect.snoozeMenu." + index
                            text: modelData
                            onTriggered: column.page.snooze(index)
                        }
                    }
                }
            }
            MacButton {
                objectName: "mac.reconnect.remove"
                look: "quiet"
                enabled: column.page.canRemove
                text: column.page.word("remove")
                onClicked: column.page.remove()
            }
        }
    }
}
