pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText
import PlimsyReconnectViews

// Adding people to Reconnect: tick topics, type new ones, pick a reason, say how many tries were
// already made, then Add (Return) or Cancel (Escape). A double-click on a topic adds everyone to
// it alone and closes. Text left in the new-topic field is added on Add.
Controls.Popup {
    id: sheet
    required property ReconnectPickerView picker

    modal: true
    focus: true
    closePolicy: Controls.Popup.CloseOnEscape
    padding: 22
    width: 520
    height: Math.min(560, implicitHeight)
    Component.onCompleted: open()
    onClosed: if (!finished) picker.cancel()
    property bool finished: false
    Connections {
        target: sheet.picker
        function onFinished() {
            sheet.finished = true
            sheet.close()
        }
    }
    background: ShapeBox { radius: 12; fillColor: Color.surface; strokeColor: Color.line2; strokeWidth: 1 }
    // The text zoom where the sheet is declared: the overlay it shows in sits outside the page.
    readonly property real zoom: parent ? parent.Plimsy.textScale : 1

    contentItem: Column {
        objectName: "mac.reconnect.picker"
        Plimsy.textScale: sheet.zoom
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.picker.title
        spacing: 12
        focus: true
        Keys.onReturnPressed: sheet.picker.add(typed.text)
        Keys.onEnterPressed: sheet.picker.add(typed.text)

        ReconnectText { text: sheet.picker.title; style: "headline" }

        Flickable {
            width: parent.width
            height: Math.min(contentHeight, 560 - 2 * sheet.padding - 140)
            contentHeight: choices.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Controls.ScrollBar.vertical: Controls.ScrollBar {}

            Column {
                id: choices
                width: parent.width
                spacing: 8

                Column {
                    visible: sheet.picker.showsTopics
                    width: parent.width
                    spacing: 4
                    ReconnectText { text: sheet.picker.word("outreach"); style: "caption"; weight: Font.Bold; color: Color.gold }
                    Repeater {
                        model: sheet.picker.topics
                        delegate: ReconnectPickerTopicRow {
                            width: choices.width
                            onToggle: sheet.picker.toggle(key)
                            onAddAndClose: sheet.picker.doubleClick(key, typed.text)
                        }
                    }
                    Repeater {
                        model: sheet.picker.newTopics
                        delegate: Row {
                            required property string name
                            spacing: 6
                            Symbol { name: "checkmark.square.fill"; size: 14; color: Color.gold; anchors.verticalCenter: parent.verticalCenter }
                            ReconnectText { text: parent.name; style: "callout" }
                        }
                    }
                }

                Column {
                    visible: sheet.picker.showsReasons
                    width: parent.width
                    spacing: 4
                    ReconnectText { text: sheet.picker.word("reasons"); style: "caption"; weight: Font.Bold; color: Color.muted }
                    Repeater {
                        model: sheet.picker.reasons
                        delegate: FocusButton {
                            id: reasonChoice
                            required property string name
                            required property string people
                            required property bool on
                            objectName: "mac.reconnect.picker.reason"
                            accessibleRole: Accessible.RadioButton
                            Accessible.name: name
                            Accessible.checked: on
                            width: choices.width
                            contentItem: Row {
                                spacing: 6
                                Symbol { name: reasonChoice.on ? "largecircle.fill.circle" : "circle"; size: 14; color: Color.text; anchors.verticalCenter: parent.verticalCenter }
                                ReconnectText { text: reasonChoice.name; style: "callout"; width: choices.width - 120 }
                                ReconnectText { text: reasonChoice.people; style: "caption"; color: Color.muted }
                            }
                            onClicked: sheet.picker.pick(name)
                        }
                    }
                }

                TextBox {
                    id: typed
                    objectName: "mac.reconnect.picker.new"
                    Accessible.name: placeholderText
                    width: parent.width
                    placeholderText: sheet.picker.word("newTopic")
                    font: MacFont.font("callout", Plimsy.textScale, 0, -1)
                    onAccepted: {
                        sheet.picker.newTopic(text)
                        text = ""
                    }
                }

                Row {
                    visible: sheet.picker.business
                    spacing: 8
                    ReconnectText { anchors.verticalCenter: parent.verticalCenter; text: sheet.picker.word("alreadyTried"); style: "callout"; color: Color.muted }
                    Controls.ComboBox {
                        objectName: "mac.reconnect.picker.start"
                        model: sheet.picker.startTexts
                        currentIndex: sheet.picker.start
                        onActivated: index => sheet.picker.start = index
                    }
                }
            }
        }

        ReconnectText {
            width: parent.width
            text: sheet.picker.word("doubleClickHint")
            style: "caption"
            color: Color.muted
            wraps: true
        }

        Row {
            anchors.right: parent.right
            spacing: 8
            MacButton {
                objectName: "mac.reconnect.picker.cancel"
                look: "quiet"
                text: sheet.picker.word("cancel")
                onClicked: sheet.picker.cancel()
            }
            MacButton {
                objectName: "mac.reconnect.picker.add"
                look: "pink"
                small: true
                enabled: sheet.picker.canAdd
                text: sheet.picker.addTitle
                onClicked: sheet.picker.add(typed.text)
            }
        }
    }
}
