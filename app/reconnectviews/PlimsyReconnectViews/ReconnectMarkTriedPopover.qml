pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyReconnectViews

// Logging a try: on one open topic or all of them (the choice shows with two or more), today,
// yesterday or a picked day no later than today. Return confirms.
Column {
    id: popover
    required property ReconnectPageView page
    property string topic: page.markTriedPrePick()
    property string when: "today"
    property date picked: page.today
    signal close()

    objectName: "mac.reconnect.markTried.popover"
    Accessible.role: Accessible.Grouping
    // Wider with the text, so the day picker's month stays whole inside it.
    width: Math.round(288 * Math.max(1, Plimsy.textScale))
    spacing: 12
    focus: true
    Keys.onReturnPressed: confirm()
    Keys.onEnterPressed: confirm()

    function confirm() {
        page.markTried(topic, when, picked)
        close()
    }

    ReconnectText { text: popover.page.word("markTried"); style: "headline" }

    Column {
        visible: popover.page.openTopics.count >= 2
        spacing: 4
        ReconnectText { text: popover.page.word("topic"); style: "caption"; weight: Font.DemiBold; color: Color.muted }
        Repeater {
            model: popover.page.openTopics
            delegate: ReconnectRadio {
                required property string key
                required property string name
                objectName: "mac.reconnect.markTried.topic"
                text: name
                on: popover.topic === key
                onClicked: popover.topic = key
            }
        }
        ReconnectRadio {
            objectName: "mac.reconnect.markTried.all"
            text: popover.page.word("allTopics")
            on: popover.topic === ""
            onClicked: popover.topic = ""
        }
    }

    ReconnectText { text: popover.page.word("when"); style: "caption"; weight: Font.DemiBold; color: Color.muted }
    Row {
        spacing: 2
        Repeater {
            model: ["today", "yesterday", "pickADate"]
            delegate: FocusButton {
                id: whenButton
                required property string modelData
                readonly property string value: modelData === "pickADate" ? "picked" : modelData
                objectName: "mac.reconnect.markTried.when." + value
                accessibleRole: Accessible.RadioButton
                Accessible.name: popover.page.word(modelData)
                Accessible.checked: popover.when === value
                padding: 6
                contentItem: ReconnectText {
                    text: popover.page.word(whenButton.modelData)
                    style: "callout"
                    color: popover.when === whenButton.value ? Color.onPrimary : Color.text
                    Accessible.ignored: true
                }
                background: Rectangle { radius: 6; color: popover.when === whenButton.value ? Color.primary : Color.surface2 }
                onClicked: popover.when = value
            }
        }
    }
    ReconnectDayPicker {
        objectName: "mac.reconnect.markTried.day"
        visible: popover.when === "picked"
        date: popover.picked
        maximum: popover.page.today
        onDateChanged: popover.picked = date
    }
    Item {
        width: parent.width
        height: confirmButton.height
        MacButton {
            id: confirmButton
            objectName: "mac.reconnect.markTried.confirm"
            anchors.right: parent.right
            look: "gold"
            small: true
            text: popover.page.markTriedTitle(popover.when, popover.picked)
            onClicked: popover.confirm()
        }
    }
}
