import QtQuick
import PlimsyStyle
import PlimsyWindow

// A page's frame: its title at the top, the page's content below.
Item {
    id: frame
    required property string page
    required property string title
    default property alias content: body.data

    objectName: "mac.page." + page
    Accessible.role: Accessible.Pane
    Accessible.name: title

    Column {
        id: column
        x: 32
        y: 32
        width: Math.min(frame.width - 64, 860)
        spacing: 12

        PageTitle { title: frame.title }
        Item {
            id: body
            width: column.width
            height: childrenRect.height
        }
    }
}
