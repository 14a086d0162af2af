import QtQuick
import PlimsyStyle
import PlimsyComposeViews

// One person of an opened row, with the mark that takes them out of it.
Rectangle {
    id: chip
    required property var person
    required property int rowId
    required property ComposePageModel page

    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 8
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: Color.line2

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        ComposeText {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.person.name
            style: "callout"
            color: chip.person.hasAddress ? Color.text : Color.muted
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "xmark"
            size: 10
            color: Color.dim
            Accessible.ignored: false
            Accessible.role: Accessible.Button
            Accessible.name: chip.person.removeLabel
            TapHandler { onTapped: chip.page.removeMember(chip.person.id, chip.rowId) }
            FocusStop { onActivated: chip.page.removeMember(chip.person.id, chip.rowId) }
        }
    }
}
