import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyWindow

// Text in one of the page text roles, at the size the window's text zoom and `sizesUp` give.
Text {
    /// The role's raw name: largeTitle, title, title2, title3, headline, body, callout,
    /// subheadline, footnote or caption.
    property string textStyle: "body"
    /// A numeric weight (Font.Bold...) in place of the role's; -1 keeps it.
    property int weight: -1
    /// Ladder steps up, for a part of the window that wants larger type.
    property int sizesUp: 0

    font: MacFont.font(textStyle, Plimsy.textScale, sizesUp, weight)
    // Words as they are, markup and all: only a line made wholly of the application's own words
    // may set styled text.
    textFormat: Text.PlainText
    color: Color.text
    wrapMode: Text.NoWrap
}
