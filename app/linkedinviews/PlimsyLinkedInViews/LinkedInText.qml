import QtQuick
import PlimsyStyle
import PlimsyText

// A line of the LinkedIn page in one of the page text roles ("title", "headline", "callout",
// "caption", "body"), at the size the window's text zoom gives, one step up in the table of a
// wide window (`step`). The accessible name is the text itself.
Text {
    property string style: "body"
    property int weight: -1
    property bool wraps: false
    property int step: 0

    font: MacFont.font(style, Plimsy.textScale, step, weight)
    // Words as they are, markup and all: only a line made wholly of the application's own words
    // may set styled text.
    textFormat: Text.PlainText
    color: Color.text
    wrapMode: wraps ? Text.Wrap : Text.NoWrap
    elide: wraps ? Text.ElideNone : Text.ElideRight
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
