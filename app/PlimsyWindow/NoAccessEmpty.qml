import QtQuick
import PlimsyStyle
import PlimsyWindow

// A people list with nobody in it because nothing could be read: what would fill it, and the
// ways there (Contacts while never asked, the LinkedIn page, read access in Setup).
Column {
    id: empty

    required property FirstOpenModel firstOpen
    readonly property var words: firstOpen.words

    objectName: "mac.noAccess.empty"
    Accessible.role: Accessible.Grouping
    spacing: 8

    MacText {
        textStyle: "headline"
        text: empty.words.emptyTitle
        color: Color.text
    }
    MacText {
        width: empty.width
        textStyle: "callout"
        text: empty.words.emptyBody
        color: Color.muted
        wrapMode: Text.Wrap
    }
    Row {
        spacing: 8
        MacButton {
            objectName: "mac.noAccess.allowContacts"
            visible: empty.firstOpen.showsAllowContacts
            look: "pink"
            small: true
            text: empty.words.allowContacts
            Accessible.name: text
            onClicked: empty.firstOpen.askForContacts()
        }
        MacButton {
            objectName: "mac.noAccess.linkedIn"
            look: "quiet"
            text: empty.words.openLinkedIn
            Accessible.name: text
            onClicked: empty.firstOpen.openLinkedIn()
        }
        MacButton {
            objectName: "mac.noAccess.setup"
            visible: empty.firstOpen.showsTurnOnAccess
            look: "quiet"
            text: empty.words.turnOnFullDiskAccess
            Accessible.name: text
            onClicked: empty.firstOpen.openPermissions()
        }
    }
}
