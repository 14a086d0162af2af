import QtQuick
import PlimsyStyle
import PlimsyText

// A line of the Reconnect page in one of the page text roles ("title2", "headline", "callout",
// "caption", "body"), at the size the window's text zoom gives. Wrapping lines take the width
// given; the accessible name is the text itself.
Text {
    property string style: "body"
    property int weight: -1
    property bool wraps: false

    font: MacFont.font(style, Plimsy.textScale, 0, weight)
    // Words as they are, markup and all: only a line made wholly of the application's own words
    // may set styled text.
    textFormat: Text.PlainText
    color: Color.text
    wrapMode: wraps ? Text.Wrap : Text.NoWrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
