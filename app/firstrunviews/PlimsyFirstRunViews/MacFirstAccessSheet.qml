import QtQuick
import PlimsyStyle
import PlimsyDailyViews
import PlimsyFirstRunViews

// The access sheet: what Plimsy reads and why one permission covers it, the way to read access,
// going on without it, and how Plimsy keeps it private.
FirstSheetFrame {
    id: sheet

    /// The window's FirstRunModel.
    required property MacFirstRunModel firstRun
    readonly property var words: firstRun.words
    /// The privacy paragraph is open; closed whenever the sheet is made again.
    property bool showsPrivate: false

    objectName: "mac.first.access"
    Accessible.role: Accessible.Dialog
    Accessible.name: words.accessTitle

    FirstSheetKicker { words: sheet.words.accessKicker }
    DailyText {
        objectName: "mac.first.access.title"
        width: parent.width
        style: "title"
        weight: Font.Bold
        wraps: true
        text: sheet.words.accessTitle
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    DailyText {
        width: parent.width
        color: Color.muted
        wraps: true
        text: sheet.words.accessLead
    }
    FirstSheetPoint {
        width: parent.width
        symbol: "checkmark.shield"
        text: sheet.words.accessOne
    }
    FirstSheetPoint {
        width: parent.width
        symbol: "gearshape"
        text: sheet.words.accessTwo
    }
    Item {
        width: parent.width
        height: openButton.implicitHeight + 4
        MacButton {
            id: openButton
            objectName: "mac.first.access.open"
            y: 4
            width: parent.width
            look: "pink"
            text: sheet.words.accessOpen
            onClicked: sheet.firstRun.openFullDiskAccess()
        }
    }
    MacButton {
        objectName: "mac.first.access.notNow"
        width: parent.width
        look: "quiet"
        text: sheet.words.notNowAccess
        onClicked: sheet.firstRun.declineAccess()
    }
    DailyText {
        objectName: "mac.first.access.notNowDetail"
        width: parent.width
        style: "caption"
        color: Color.muted
        wraps: true
        text: sheet.words.notNowDetail
    }
    Item {
        width: parent.width
        height: privateLink.implicitHeight
        DailyLink {
            id: privateLink
            objectName: "mac.first.access.private"
            anchors.horizontalCenter: parent.horizontalCenter
            text: sheet.words.accessPrivate
            onClicked: sheet.showsPrivate = !sheet.showsPrivate
        }
    }
    DailyText {
        objectName: "mac.first.access.privacy"
        visible: sheet.showsPrivate
        width: parent.width
        style: "callout"
        color: Color.muted
        wraps: true
        text: sheet.words.privacyBody
    }
    DailyText {
        objectName: "mac.pair.notice"
        visible: sheet.firstRun.linkNotice.length > 0
        width: parent.width
        style: "callout"
        wraps: true
        text: sheet.firstRun.linkNotice
    }
}
