import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// The caption line over a first-run sheet's title, in upper case.
DailyText {
    style: "caption"
    weight: Font.Bold
    color: Color.muted
    font.capitalization: Font.AllUppercase
}
