import QtQuick
import PlimsyStyle
import PlimsyText

// A line of the LinkedIn sheets in one of the page text roles ("headline", "callout", "caption",
// "body"), at the size the window's text zoom gives. Wrapping lines take the width given; the
// accessible name is the text itself.
Text {
    property string style: "body"
    property int weight: -1
    property bool wraps: false

    font: MacFont.font(style, Plimsy.textScale, 0, weight)
    color: Color.text
    wrapMode: wraps ? Text.Wrap : Text.NoWrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
