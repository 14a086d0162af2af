import QtQuick
import PlimsyStyle

// The big leading title of a page (two lines at most, shrinking to 80 percent before it is cut)
// with an optional muted sub-line.
Column {
    id: root

    property string title
    property var sub: null

    spacing: 2

    StyledText {
        width: root.width
        role: "largeTitle"
        text: root.title
        color: Color.text
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: font.pointSize * 0.8
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    StyledText {
        visible: root.sub !== null && root.sub !== undefined
        width: root.width
        role: "subLine"
        text: visible ? root.sub : ""
        color: Color.muted
        wrapMode: Text.Wrap
    }
}
