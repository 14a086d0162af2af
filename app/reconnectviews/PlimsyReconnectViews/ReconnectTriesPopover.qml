pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyReconnectViews

// The tries on one topic: each with Fix and Delete, then a day picker and "Add a try". The
// popover stays open after adding and keeps the day chosen.
Column {
    id: popover
    required property ReconnectPageView page
    required property string topic
    required property string name
    required property ReconnectListModel tries
    property date adding: page.today

    objectName: "mac.reconnect.tries"
    Accessible.role: Accessible.Grouping
    // Wider with the text, so the day picker's month stays whole inside it.
    width: Math.round(288 * Math.max(1, Plimsy.textScale))
    spacing: 8

    ReconnectText {
        width: parent.width
        text: popover.page.word("tries") + " \u00b7 " + popover.name
        style: "headline"
        elide: Text.ElideRight
    }
    Repeater {
        model: popover.tries
        delegate: ReconnectTryLine {
            width: popover.width
            page: popover.page
        }
    }
    Rectangle { width: parent.width; height: 1; color: Color.line }
    // "Add a try" beside the picker, or under it where the text is too large for both.
    Flow {
        width: parent.width
        spacing: 8
        ReconnectDayPicker {
            id: addingPicker
            objectName: "mac.reconnect.tries.day"
            date: popover.adding
            maximum: popover.page.today
            onDateChanged: popover.adding = date
        }
        MacButton {
            objectName: "mac.reconnect.tries.add"
            look: "quiet"
            text: popover.page.word("addATry")
            onClicked: popover.page.addTry(popover.topic, popover.adding)
        }
    }
}
