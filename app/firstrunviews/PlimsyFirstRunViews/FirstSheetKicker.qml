import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// The caption line over a first-run sheet's title, in upper case.
DailyText {
    /// The line as written; shown in upper case.
    property string words

    style: "caption"
    weight: Font.Bold
    color: Color.muted
    text: words.toUpperCase()
    Accessible.name: words
}
