import QtQuick
import QtQuick.Templates as T
import PlimsyStyle
import PlimsyComposeViews

// The star on a group-chat row: pins the chat so it travels to the phone with the next send.
FocusButton {
    id: star
    property bool pinned: false
    property string title

    objectName: "mac.crews.star"
    implicitWidth: 30
    implicitHeight: 30
    Accessible.name: ComposeWords.pin(title, pinned)
    /// A toggle to a screen reader, read when asked rather than set as the button is made (a state
    /// set then, before the name, is heard as a change of a nameless object).
    readonly property bool accessibleCheckable: true
    Accessible.checked: pinned

    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: star.pinned ? "star.fill" : "star"
            size: 20
            color: star.pinned ? Color.gold : Color.muted
        }
        Rectangle {
            anchors.centerIn: parent
            width: 34
            height: 34
            radius: 17
            color: "transparent"
            border.width: 1.5
            border.color: star.pinned ? Color.gold : "transparent"
        }
    }
}
