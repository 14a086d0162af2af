import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// A muted context line of a round card with an optional text button at its end.
RowLayout {
    id: root

    property string text
    property var more: null

    signal moreClicked()

    StyledText {
        role: "subLine"
        text: root.text
        color: Color.muted
    }
    Item {
        Layout.fillWidth: true
        Layout.minimumWidth: 8
    }
    TextButtonStyle {
        visible: root.more !== null && root.more !== undefined
        text: visible ? root.more : ""
        onClicked: root.moreClicked()
    }
}
