import QtQuick
import PlimsyStyle
import PlimsyWindow

// People and Orbit before the orbit model exists: the page's title and a short note.
Item {
    id: placeholder
    required property string title

    objectName: "mac.orbit"
    Accessible.role: Accessible.Pane

    Column {
        x: 32
        y: 32
        width: Math.min(placeholder.width - 64, 860)
        spacing: 12

        PageTitle { title: placeholder.title }
        CardBackground {
            width: parent.width
            MacText {
                width: parent.width
                text: "Your people show here next. For now, place them on your iPhone."
                color: Color.muted
                wrapMode: Text.Wrap
            }
        }
    }
}
