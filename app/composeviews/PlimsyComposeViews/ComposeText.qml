import QtQuick
import PlimsyStyle
import PlimsyText

// A line of the Composer and Crews pages in one of the page text roles, at the size the
// window's text zoom gives; one line unless it wraps.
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
    elide: wraps ? Text.ElideNone : Text.ElideRight
    maximumLineCount: wraps ? 1000 : 1
    Accessible.name: text
}
