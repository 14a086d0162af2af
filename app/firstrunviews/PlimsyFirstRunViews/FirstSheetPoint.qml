import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// One point of the access sheet: a gold symbol beside a styled line, aligned at the top.
Row {
    id: point
    property string symbol
    property string text

    spacing: 8

    Symbol {
        name: point.symbol
        color: Color.gold
        size: 16
    }
    DailyText {
        width: point.width - 24
        style: "callout"
        wraps: true
        textFormat: Text.StyledText
        text: point.text
    }
}
