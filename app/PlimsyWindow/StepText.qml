import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyWindow

// A line of the first-open walk-through: the page text roles one step up the type ladder,
// wrapping at the width it is given.
MacText {
    sizesUp: 1
    width: parent ? parent.width : implicitWidth
    color: Color.muted
    textStyle: "callout"
    wrapMode: Text.Wrap
}
