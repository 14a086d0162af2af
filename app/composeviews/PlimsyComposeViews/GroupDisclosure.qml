import QtQuick
import QtQuick.Templates as T
import PlimsyStyle
import PlimsyComposeViews

// The arrow that opens or closes a crew's or group chat's member list.
FocusButton {
    id: arrow
    property bool open: false
    property string name

    objectName: "mac.group.arrow"
    implicitWidth: 20
    implicitHeight: 20
    Accessible.name: open ? ComposeWords.hideMembers(name) : ComposeWords.showMembers(name)
    readonly property bool accessibleExpanded: open

    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: arrow.open ? "chevron.down" : "chevron.right"
            size: 11
            color: Color.dim
        }
    }
}
