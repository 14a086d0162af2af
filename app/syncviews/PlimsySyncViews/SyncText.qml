import QtQuick
import PlimsyStyle
import PlimsyText

// A line of the Sync views in one of the page text roles ("callout", "caption", "headline"...),
// at the size the window's text zoom gives, like every other page.
Text {
    property string style: "callout"
    property int weight: -1
    /// Type-ladder steps up from the style's size.
    property int sizesUp: 0

    font: MacFont.font(style, Plimsy.textScale, sizesUp, weight)
    // Words as they are, markup and all: only a line made wholly of the application's own words
    // may set styled text.
    textFormat: Text.PlainText
}
