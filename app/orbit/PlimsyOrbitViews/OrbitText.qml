import QtQuick
import PlimsyStyle
import PlimsyText

// A line of the Orbit and People pages in one of the text roles ("title", "headline", "body",
// "callout", "caption"), at the size the window's text zoom gives; one line unless it wraps.
Text {
    property string style: "body"
    property int weight: -1
    property bool wraps: false

    // Shaped only where the script needs it: the grid lays out hundreds of these on every scroll
    // frame.
    font: MacFont.quickFont(style, Plimsy.textScale, 0, weight)
    // Names and words as they are, with no markup to look for in them.
    textFormat: Text.PlainText
    color: Color.text
    wrapMode: wraps ? Text.Wrap : Text.NoWrap
    elide: wraps ? Text.ElideNone : Text.ElideRight
    maximumLineCount: wraps ? 100 : 1
}
