pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText

// A small date picker over a month grid: the chosen day, the month shown with its arrows, and
// no day after `maximum` to be chosen. `date` is the day picked.
Column {
    id: picker
    property date date: new Date()
    property date maximum: new Date()
    property int month: date.getMonth()
    property int year: date.getFullYear()
    // The arrows grow with the text, as the month's name and the days do.
    readonly property real textScale: Plimsy.textScale
    readonly property real arrowSide: Math.round(18 * textScale)
    spacing: 4

    function later(a, b) {
        return a.getFullYear() > b.getFullYear()
            || (a.getFullYear() === b.getFullYear() && (a.getMonth() > b.getMonth()
                || (a.getMonth() === b.getMonth() && a.getDate() > b.getDate())))
    }
    function pick(day) {
        if (later(day, maximum)) return false
        date = day
        return true
    }

    Row {
        spacing: 8
        FocusButton {
            objectName: "mac.reconnect.day.previous"
            anchors.verticalCenter: parent.verticalCenter
            width: picker.arrowSide; height: picker.arrowSide
            Accessible.name: "Previous month"
            contentItem: Symbol { name: "chevron.left"; size: Math.round(14 * picker.textScale); color: Color.muted }
            onClicked: {
                if (picker.month === 0) { picker.month = 11; picker.year -= 1 } else picker.month -= 1
            }
        }
        Text {
            objectName: "mac.reconnect.day.month"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: grid.title
            font: MacFont.font("callout", Plimsy.textScale, 0, Font.DemiBold)
            color: Color.text
        }
        FocusButton {
            objectName: "mac.reconnect.day.next"
            anchors.verticalCenter: parent.verticalCenter
            width: picker.arrowSide; height: picker.arrowSide
            Accessible.name: "Next month"
            enabled: picker.year < picker.maximum.getFullYear()
                     || (picker.year === picker.maximum.getFullYear() && picker.month < picker.maximum.getMonth())
            opacity: enabled ? 1 : 0.3
            contentItem: Symbol { name: "chevron.right"; size: Math.round(14 * picker.textScale); color: Color.muted }
            onClicked: {
                if (picker.month === 11) { picker.month = 0; picker.year += 1 } else picker.month += 1
            }
        }
    }
    Controls.MonthGrid {
        id: grid
        objectName: "mac.reconnect.day.grid"
        month: picker.month
        year: picker.year
        spacing: 0
        delegate: Text {
            required property var model
            readonly property bool chosen: model.day === picker.date.getDate() && model.month === picker.date.getMonth()
                                           && model.year === picker.date.getFullYear()
            textFormat: Text.PlainText
            readonly property bool allowed: !picker.later(model.date, picker.maximum)
            objectName: "mac.reconnect.day." + model.year + "-" + (model.month + 1) + "-" + model.day
            leftPadding: 5
            rightPadding: 5
            topPadding: 3
            bottomPadding: 3
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            opacity: model.month === grid.month ? (allowed ? 1 : 0.3) : 0.15
            text: model.day
            font: MacFont.font("caption", Plimsy.textScale, 0, chosen ? Font.Bold : -1)
            color: chosen ? Color.onPrimary : Color.text
            Rectangle {
                anchors.centerIn: parent
                width: parent.height
                height: parent.height
                radius: height / 2
                z: -1
                color: Color.gold
                visible: parent.chosen
            }
        }
        onClicked: day => picker.pick(day)
    }
}
