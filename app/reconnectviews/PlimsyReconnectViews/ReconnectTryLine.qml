import QtQuick
import PlimsyStyle
import PlimsyReconnectViews

// One try: its day, Fix (a day picker and Fix to save the new day) and Delete.
Column {
    id: tryLine
    required property ReconnectPageView page
    required property string key
    required property string day
    required property string dayKey
    property bool fixing: false
    property date fixedDay: page.today

    objectName: "mac.reconnect.tries.line"
    Accessible.role: Accessible.Grouping
    spacing: 4

    Row {
        width: parent.width
        spacing: 8
        ReconnectText {
            width: parent.width - fix.width - remove.width - 2 * parent.spacing
            text: tryLine.day
            style: "callout"
        }
        ReconnectLinkButton {
            id: fix
            objectName: "mac.reconnect.tries.fix"
            visible: !tryLine.fixing
            width: visible ? implicitWidth : 0
            text: tryLine.page.word("fix")
            onClicked: {
                tryLine.fixedDay = tryLine.page.tryDate(tryLine.dayKey)
                tryLine.fixing = true
            }
        }
        ReconnectLinkButton {
            id: remove
            objectName: "mac.reconnect.tries.delete"
            text: tryLine.page.word("delete")
            tint: Color.primary
            onClicked: tryLine.page.deleteTry(tryLine.key)
        }
    }
    // "Fix" beside the picker, or under it where the text is too large for both.
    Flow {
        width: parent.width
        visible: tryLine.fixing
        spacing: 8
        ReconnectDayPicker {
            date: tryLine.fixedDay
            maximum: tryLine.page.today
            onDateChanged: tryLine.fixedDay = date
        }
        MacButton {
            objectName: "mac.reconnect.tries.save"
            look: "quiet"
            text: tryLine.page.word("fix")
            onClicked: {
                tryLine.page.moveTry(tryLine.key, tryLine.fixedDay)
                tryLine.fixing = false
            }
        }
    }
}
