import QtQuick
import PlimsyStyle
import PlimsyDailyViews
import PlimsySetupViews

// Sources and permissions: what is read, whether read access was given, and, while it is
// missing, the address books as the way to still read names. `page` is MacSetupPageModel.
Column {
    id: root
    required property MacSetupPageModel page
    readonly property var words: page.words
    spacing: 12

    DailyCard {
        objectName: "mac.setup.sources"
        DailyText { width: parent.width; style: "callout"; color: Color.muted; wraps: true; text: root.words.sourcesLead }
        Repeater {
            model: root.page.sources
            delegate: Item {
                id: sourceRow
                required property var modelData
                width: parent.width
                implicitHeight: Math.max(sourceName.implicitHeight, sourceState.implicitHeight)
                DailyText { id: sourceName; anchors.verticalCenter: parent.verticalCenter; text: sourceRow.modelData.name }
                DailyText {
                    id: sourceState
                    objectName: "mac.setup.sources." + sourceRow.modelData.id
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    style: "callout"
                    color: Color.muted
                    text: sourceRow.modelData.state
                }
            }
        }
    }

    DailyCard {
        objectName: "mac.setup.permissions.fullDiskAccess"
        DailyText { width: parent.width; style: "callout"; color: Color.muted; wraps: true; text: root.words.permissionsLead }
        DailyText { objectName: "mac.setup.permissions.title"; style: "headline"; text: root.page.fullDiskAccessTitle }
        DailyText {
            objectName: "mac.setup.permissions.line"
            width: parent.width
            style: "callout"
            color: Color.muted
            wraps: true
            text: root.page.fullDiskAccessLine
        }
        DailyText {
            visible: root.page.accessMissing
            width: parent.width
            style: "callout"
            color: Color.muted
            wraps: true
            text: root.words.fullDiskAccessAdds
        }
        MacButton {
            objectName: "mac.setup.permissions.open"
            visible: root.page.accessMissing
            look: "pink"
            small: true
            text: root.words.turnOnFullDiskAccess
            onClicked: root.page.openFullDiskAccess()
        }
    }

    DailyCard {
        objectName: "mac.setup.permissions.contacts"
        visible: root.page.accessMissing
        DailyText { style: "headline"; text: root.words.contactsTitle }
        DailyText { width: parent.width; style: "callout"; color: Color.muted; wraps: true; text: root.words.allowContactsWhy }
        MacButton {
            objectName: "mac.setup.permissions.allowContacts"
            visible: root.page.offersContacts
            look: "quiet"
            text: root.words.allowContacts
            onClicked: root.page.allowContacts()
        }
        DailyText {
            objectName: "mac.setup.permissions.contactsDenied"
            visible: !root.page.offersContacts && root.page.contactsDenied
            width: parent.width
            style: "callout"
            color: Color.muted
            wraps: true
            text: root.words.contactsDenied
        }
    }
}
