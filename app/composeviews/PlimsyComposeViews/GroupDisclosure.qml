import QtQuick
import QtQuick.Templates as T
import PlimsyStyle
import PlimsyComposeViews

// The arrow that opens or closes a crew's or group chat's member list, as large as the text
// beside it.
FocusButton {
    id: arrow
    property bool open: false
    property string name

    objectName: "mac.group.arrow"
    implicitWidth: Math.round(20 * Plimsy.textScale)
    implicitHeight: implicitWidth
    Accessible.name: open ? ComposeWords.hideMembers(name) : ComposeWords.showMembers(name)
    readonly property bool accessibleExpanded: open

    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: arrow.open ? "chevron.down" : "chevron.right"
            size: Math.round(11 * Plimsy.textScale)
            color: Color.dim
        }
    }
}
