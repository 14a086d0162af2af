import QtQuick
import PlimsyStyle
import PlimsyWindow

// The title line at the top of a page; an empty title still takes one line's height.
MacText {
    required property string title
    text: title
    textStyle: "title2"
    weight: Font.Bold
    color: Color.text
    id: pageTitle
    height: Math.max(implicitHeight, fontMetrics.height)
    Accessible.role: Accessible.Heading
    Accessible.name: title
    FontMetrics { id: fontMetrics; font: pageTitle.font }
}
