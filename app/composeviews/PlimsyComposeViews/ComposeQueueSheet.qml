import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsyComposeViews

// The send queue's sheet, up while the Composer holds a queue: where the user is, each message
// with its state, and Stop, Skip, Pause and the open button; after the last, the summary with
// "Keep the draft" and "Done". Nothing closes it but the queue ending. Escape is Stop, and on
// the summary "Keep the draft", which empties nothing; Ctrl+Return opens the next message, or
// finishes on the summary.
Controls.Popup {
    id: sheet
    required property ComposePageModel page

    objectName: "mac.compose.sheet"
    // What a screen reader names the sheet by: its heading, or the summary's title.
    readonly property string accessibleName: page.queueDone ? page.doneTitle : page.kicker
    modal: true
    focus: true
    visible: page.hasQueue
    closePolicy: Controls.Popup.NoAutoClose
    anchors.centerIn: Controls.Overlay.overlay
    width: 520
    padding: 22
    background: Rectangle { color: Color.sheet; radius: 12 }
    Controls.Overlay.modal: Rectangle { color: Color.alpha("black", 0.45) }

    Shortcut {
        sequence: "Escape"
        enabled: sheet.visible
        onActivated: sheet.page.queueDone ? sheet.page.keepDraft() : sheet.page.stop()
    }
    Shortcut {
        sequence: "Ctrl+Return"
        enabled: sheet.visible
        onActivated: sheet.page.queueDone ? sheet.page.done() : sheet.page.openNext()
    }

    contentItem: Column {
        objectName: "mac.compose.sheet.content"
        spacing: 12

        // Running.
        ComposeText {
            objectName: "mac.compose.sheet.kicker"
            visible: !sheet.page.queueDone
            text: sheet.page.kicker.toUpperCase()
            style: "caption"
            weight: Font.DemiBold
            color: Color.gold
        }
        ComposeBars {
            visible: !sheet.page.queueDone
            width: parent.width
            bars: sheet.page.bars
        }
        ComposeText {
            objectName: "mac.compose.sheet.title"
            visible: !sheet.page.queueDone
            width: parent.width
            wraps: true
            maximumLineCount: 2
            elide: Text.ElideRight
            text: sheet.page.sheetTitle
            style: "title2"
            weight: Font.Bold
            // The queue moving on while the sheet shows (Skip, an answer) leaves the keys where
            // they are: what comes next is told, as an alert shown again for each next message.
            Item {
                id: nextTold
                objectName: "mac.compose.sheet.nextTold"
                property string words
                width: 1
                height: 1
                visible: false
                Accessible.role: Accessible.AlertMessage
                Accessible.name: words
                function follow() {
                    const next = sheet.visible && !sheet.page.queueDone ? sheet.page.sheetTitle : ""
                    if (next === words) return
                    const movedOn = words !== "" && next !== ""
                    visible = false
                    words = next
                    visible = movedOn
                }
                Connections {
                    target: sheet.page
                    function onChanged() { nextTold.follow() }
                }
                Connections {
                    target: sheet
                    function onVisibleChanged() { nextTold.follow() }
                }
            }
        }
        ComposeText {
            visible: !sheet.page.queueDone
            width: parent.width
            wraps: true
            text: ComposeWords.word("sheetLine")
            style: "callout"
            color: Color.muted
        }
        ComposeText {
            objectName: "mac.compose.sheet.note"
            visible: !sheet.page.queueDone && text !== ""
            width: parent.width
            wraps: true
            text: sheet.page.sheetNote
            style: "callout"
            weight: Font.DemiBold
            color: Color.gold
            // Told as it appears, as a toast is.
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }

        // The summary's head.
        Symbol {
            visible: sheet.page.queueDone
            name: "checkmark.circle.fill"
            size: 30 * Plimsy.textScale
            color: Color.good
        }
        ComposeText {
            objectName: "mac.compose.sheet.doneTitle"
            visible: sheet.page.queueDone
            text: sheet.page.doneTitle
            style: "title2"
            weight: Font.Bold
        }

        Column {
            width: parent.width
            spacing: 4
            Repeater {
                model: sheet.page.items
                delegate: Rectangle {
                    id: entry
                    required property var modelData
                    width: parent.width
                    height: Math.max(itemWords.implicitHeight, itemEnd.implicitHeight) + 16
                    radius: 8
                    color: modelData.active ? Color.raise : Color.surface
                    border.width: 1
                    border.color: modelData.active ? Color.primary : Color.line

                    Column {
                        id: itemWords
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - itemEnd.width - 32
                        ComposeText {
                            width: parent.width
                            text: entry.modelData.title
                            weight: Font.DemiBold
                        }
                        ComposeText {
                            width: parent.width
                            text: entry.modelData.line
                            style: "caption"
                            color: Color.muted
                        }
                    }
                    Row {
                        id: itemEnd
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        ComposeText {
                            objectName: entry.modelData ? "mac.compose.sheet.item." + entry.modelData.id + ".state" : ""
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.modelData.word
                            style: "callout"
                            weight: entry.modelData.bold ? Font.Bold : -1
                            color: entry.modelData.tone === "primary" ? Color.primary
                                   : entry.modelData.tone === "gold" ? Color.gold
                                   : entry.modelData.tone === "good" ? Color.good : Color.muted
                        }
                        Loader {
                            active: entry.modelData.asking
                            visible: active
                            sourceComponent: ComposeAskButtons {
                                page: sheet.page
                                answers: entry.modelData ? "mac.compose.sheet.item." + entry.modelData.id : ""
                            }
                        }
                    }
                }
            }
        }

        // Running: the buttons.
        Item {
            visible: !sheet.page.queueDone
            width: parent.width
            height: openButton.implicitHeight
            MacButton {
                objectName: "mac.compose.sheet.stop"
                anchors.verticalCenter: parent.verticalCenter
                look: "quiet"
                text: ComposeWords.word("stop")
                onClicked: sheet.page.stop()
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                MacButton {
                    objectName: "mac.compose.sheet.skip"
                    look: "quiet"
                    text: ComposeWords.word("skip")
                    enabled: sheet.page.canOpen
                    onClicked: sheet.page.skip()
                }
                ComposeText {
                    objectName: "mac.compose.sheet.pause"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: sheet.page.showsPause
                    text: sheet.page.paused ? ComposeWords.word("resume") : ComposeWords.word("pause")
                    style: "callout"
                    weight: Font.DemiBold
                    color: Color.gold
                    Accessible.role: Accessible.Button
                    TapHandler { onTapped: sheet.page.pauseOrResume() }
                    FocusStop { onActivated: sheet.page.pauseOrResume() }
                }
                MacButton {
                    id: openButton
                    objectName: "mac.compose.sheet.open"
                    look: "pink"
                    text: sheet.page.openLabel
                    enabled: sheet.page.canOpen
                    onClicked: sheet.page.openNext()
                    contentItem: Item {
                        implicitWidth: openLabel.implicitWidth
                        implicitHeight: openLabel.implicitHeight
                        Row {
                            id: openLabel
                            anchors.centerIn: parent
                            spacing: 8
                            Text {
                                textFormat: Text.PlainText
                                text: openButton.text
                                font: openButton.labelFont
                                color: openButton.foreground
                            }
                            Text {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                text: ComposeWords.word("shortcut")
                                font: MacFont.font("caption", Plimsy.textScale, 0, -1)
                                color: openButton.foreground
                                opacity: 0.8
                            }
                        }
                    }
                }
            }
        }

        // The summary's buttons.
        Row {
            visible: sheet.page.queueDone
            anchors.right: parent.right
            spacing: 12
            MacButton {
                objectName: "mac.compose.sheet.keep"
                look: "quiet"
                text: ComposeWords.word("keepDraft")
                onClicked: sheet.page.keepDraft()
            }
            MacButton {
                objectName: "mac.compose.sheet.done"
                look: "pink"
                text: ComposeWords.word("done")
                onClicked: sheet.page.done()
            }
        }
    }
}
