import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsySyncViews

// The "iPhone & sync" page: the status card with its More section, what the last sync changed,
// the sources, and the backup card. `page` is the page's model (MacSyncPageModel); the page
// redraws its relative times every 30 seconds while it is visible.
Flickable {
    id: root

    required property MacSyncPageModel page

    objectName: "mac.sync.page"
    /// The window's overlay, above the sidebar and every page: the unpair question is drawn in it.
    /// Looked up from the page, which is in the window, not from the question, which is not
    /// until its parent is set.
    readonly property Item windowOverlay: Controls.Overlay.overlay
    contentWidth: width
    contentHeight: stack.implicitHeight + 64
    clip: true
    Component.onCompleted: page.active = Qt.binding(() => root.visible && root.Window.window !== null && root.Window.window.visible)

    // The page's ground, behind the scrolling content.
    Rectangle {
        parent: root
        anchors.fill: parent
        z: -1
        color: Color.bg
    }

    Column {
        id: stack
        x: 32
        y: 32
        width: Math.min(root.width - 64, 860)
        spacing: 12

        SyncText {
            style: "title2"
            weight: Font.Bold
            text: root.page.title
            color: Color.text
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        SyncCard {
            objectName: "mac.sync.me"

            SyncText { style: "headline"; text: "Your iPhone"; color: Color.text }
            SyncText {
                objectName: "mac.sync.line"
                width: parent.width
                style: "callout"
                text: root.page.statusLine
                color: Color.muted
                wrapMode: Text.Wrap
            }
            SyncText {
                objectName: "mac.sync.openOnIPhone"
                visible: text !== ""
                style: "callout"
                text: root.page.openOnIPhone
                color: Color.muted
            }
            SyncText {
                objectName: "mac.sync.statusDetail"
                visible: root.page.statusDetail !== ""
                width: parent.width
                style: "callout"
                text: root.page.statusDetail
                textFormat: Text.PlainText
                color: Color.muted
                wrapMode: Text.Wrap
            }
            // Where the pairing under way stands, with the controller's problem under it.
            Column {
                objectName: "mac.sync.pairing"
                width: parent.width
                spacing: 8
                visible: root.page.pairingFirst !== "none" || root.page.problem !== "" || root.page.keyringWaitLine !== ""

                SyncText {
                    objectName: "mac.sync.pairing.line"
                    visible: root.page.pairingFirst === "paired" || root.page.pairingFirst === "hint"
                    width: parent.width
                    style: root.page.pairingFirst === "hint" ? "caption" : "callout"
                    text: root.page.pairingLine
                    color: Color.muted
                    wrapMode: Text.Wrap
                }
                Row {
                    visible: root.page.pairingFirst === "waiting"
                    width: parent.width
                    spacing: 8
                    Controls.BusyIndicator {
                        running: parent.visible
                        anchors.verticalCenter: parent.verticalCenter
                        implicitWidth: 16
                        implicitHeight: 16
                    }
                    SyncText {
                        objectName: "mac.sync.waiting"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width - 16 - cancel.implicitWidth - 16)
                        style: "callout"
                        text: root.page.pairingLine
                        color: Color.muted
                        wrapMode: Text.Wrap
                    }
                    SyncText {
                        id: cancel
                        objectName: "mac.sync.waiting.cancel"
                        anchors.verticalCenter: parent.verticalCenter
                        style: "callout"
                        text: "Cancel"
                        color: Color.primary
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        TapHandler { onTapped: root.page.cancelCode() }
                        FocusStop { onActivated: root.page.cancelCode() }
                    }
                }
                Row {
                    objectName: "mac.sync.keyringWait"
                    visible: root.page.keyringWaitLine !== ""
                    width: parent.width
                    spacing: 8
                    SyncText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width - keyringCancel.implicitWidth - 8)
                        style: "callout"
                        text: root.page.keyringWaitLine
                        color: Color.muted
                        wrapMode: Text.Wrap
                    }
                    SyncText {
                        id: keyringCancel
                        objectName: "mac.sync.keyringWait.cancel"
                        anchors.verticalCenter: parent.verticalCenter
                        style: "callout"
                        text: "Cancel"
                        color: Color.primary
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        TapHandler { onTapped: root.page.cancelKeyringWait() }
                        FocusStop { onActivated: root.page.cancelKeyringWait() }
                    }
                }
                SyncText {
                    objectName: "mac.sync.page.problem"
                    visible: root.page.problem !== ""
                    width: parent.width
                    style: "caption"
                    text: root.page.problem
                    color: Color.primary
                    wrapMode: Text.Wrap
                }
            }
            SyncText {
                objectName: "mac.pair.notice"
                visible: root.page.linkNotice !== ""
                width: parent.width
                style: "callout"
                text: root.page.linkNotice
                color: Color.text
                wrapMode: Text.Wrap
            }
            MacButton {
                objectName: "mac.sync.pairNow"
                visible: root.page.showsPairNow
                look: "quiet"
                text: "I have the invite \u00B7 Pair now"
                onClicked: root.page.pairNow()
            }
            Item {
                objectName: "mac.sync.more"
                implicitWidth: moreRow.implicitWidth
                implicitHeight: moreRow.implicitHeight
                Accessible.role: Accessible.Button
                Accessible.name: "More"
                readonly property bool accessibleExpanded: root.page.showsMore

                Row {
                    id: moreRow
                    spacing: 4
                    SyncText { style: "callout"; text: "More"; color: Color.muted }
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: root.page.showsMore ? "chevron.down" : "chevron.right"
                        color: Color.dim
                        size: Math.round(11 * Plimsy.textScale)
                    }
                }
                TapHandler { onTapped: root.page.showsMore = !root.page.showsMore }
                FocusStop { onActivated: root.page.showsMore = !root.page.showsMore }
            }
            Column {
                visible: root.page.showsMore
                width: parent.width
                spacing: 8

                Row {
                    visible: root.page.hasSync
                    spacing: 8
                    Switch {
                        objectName: "mac.sync.openAtLogin"
                        anchors.verticalCenter: parent.verticalCenter
                        label: "Open at login, in the menu bar"
                        // The login entry decides: a press asks for the other state, and the
                        // switch moves once the entry is written (a refused change leaves it).
                        checked: root.page.openAtLogin
                        asksOnly: true
                        onClicked: root.page.setOpenAtLogin(!checked)
                    }
                    SyncText {
                        anchors.verticalCenter: parent.verticalCenter
                        style: "callout"
                        text: "Open at login, in the menu bar"
                        color: Color.text
                    }
                }
                SyncText {
                    visible: root.page.hasSync
                    width: parent.width
                    style: "caption"
                    text: "So your iPhone can find this Mac whenever both are on your Wi-Fi. Nothing goes through the internet."
                    color: Color.muted
                    wrapMode: Text.Wrap
                }
                Row {
                    spacing: 8
                    MacButton {
                        objectName: "mac.sync.pairAgain"
                        look: "quiet"
                        text: "Pair again"
                        onClicked: root.page.pairAgain()
                    }
                    MacButton {
                        objectName: "mac.sync.readAgain"
                        visible: root.page.paired
                        look: "quiet"
                        text: "Read everything again"
                        onClicked: root.page.readEverythingAgain()
                    }
                    MacButton {
                        objectName: "mac.sync.unpair"
                        visible: root.page.paired
                        look: "quiet"
                        text: "Unpair this Mac"
                        onClicked: root.page.askUnpair()
                    }
                }
                TextEdit {
                    textFormat: TextEdit.PlainText
                    objectName: "mac.sync.lastSession"
                    visible: root.page.lastSession !== ""
                    width: parent.width
                    readOnly: true
                    selectByMouse: true
                    text: root.page.lastSession
                    font: MacFont.font("caption", Plimsy.textScale)
                    color: Color.muted
                    wrapMode: Text.Wrap
                }
            }
        }

        SyncCard {
            objectName: "mac.sync.whatChangedCard"
            visible: root.page.showsWhatChanged

            Row {
                spacing: 8
                SyncText { style: "headline"; text: "What changed"; color: Color.text }
                SyncText {
                    objectName: "mac.sync.whatChanged.total"
                    visible: text !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    style: "callout"
                    weight: Font.DemiBold
                    text: root.page.whatChangedTotal
                    color: Color.gold
                }
            }
            SyncText {
                objectName: "mac.sync.whatChanged"
                style: "callout"
                text: root.page.whatChangedLine
                color: Color.muted
            }
            SyncText {
                objectName: "mac.sync.whatChanged.mac"
                width: parent.width
                style: "callout"
                text: root.page.whatChangedMacLine
                color: Color.muted
                wrapMode: Text.Wrap
            }
        }

        SyncCard {
            objectName: "mac.sync.sourcesCard"

            SyncText { style: "headline"; text: "Sources"; color: Color.text }
            SyncText {
                objectName: "mac.sync.sources"
                width: parent.width
                style: "callout"
                text: root.page.sourcesLine
                color: Color.muted
                wrapMode: Text.Wrap
            }
            MacButton {
                objectName: "mac.sync.systemSettings"
                visible: root.page.showsSystemSettings
                look: "pink"
                small: true
                text: "System Settings \u2192"
                onClicked: root.page.openFullDiskAccessSettings()
            }
            AirDropSendLines {
                objectName: "mac.sync.airDrop"
                visible: root.page.showsAirDropLines
                width: parent.width
                lines: root.page.airDrop
            }
        }

        SyncCard {
            objectName: "mac.sync.backup"
            visible: root.page.paired

            SyncText { style: "headline"; text: "Backup"; color: Color.text }
            SyncText { style: "callout"; text: "This Mac is your iPhone's backup."; color: Color.muted }
            SyncText {
                objectName: "mac.sync.mirror"
                width: parent.width
                style: "caption"
                text: root.page.keptLine
                color: Color.muted
                wrapMode: Text.Wrap
            }
            Item {
                objectName: "mac.sync.onlyOnPhone"
                visible: root.page.onlyOnPhoneButton !== ""
                implicitWidth: onlyRow.implicitWidth
                implicitHeight: onlyRow.implicitHeight
                Accessible.role: Accessible.Button
                Accessible.name: root.page.onlyOnPhoneButton

                Row {
                    id: onlyRow
                    spacing: 4
                    SyncText { style: "callout"; text: root.page.onlyOnPhoneButton; color: Color.gold }
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: root.page.showsOnlyOnPhone ? "chevron.down" : "chevron.right"
                        color: Color.gold
                        size: Math.round(11 * Plimsy.textScale)
                    }
                }
                TapHandler { onTapped: root.page.showsOnlyOnPhone = !root.page.showsOnlyOnPhone }
                FocusStop { onActivated: root.page.showsOnlyOnPhone = !root.page.showsOnlyOnPhone }
            }
            SyncText {
                visible: root.page.showsOnlyOnPhone && root.page.onlyOnPhoneButton !== ""
                width: parent.width
                style: "caption"
                text: root.page.onlyOnPhoneLine
                color: Color.text
                wrapMode: Text.Wrap
            }
        }
    }

    // The unpair confirmation: one destructive action; any other way out closes it. It dims the
    // whole window, drawn in the window's overlay above the sidebar and every page, and the
    // keys go to Cancel while it shows.
    Rectangle {
        id: unpairScrim
        objectName: "mac.sync.unpairConfirm"
        // A sheet: Tab stays in it, and the keys go back to what opened it as it closes.
        readonly property bool modal: true
        parent: root.windowOverlay
        visible: root.page.confirmUnpair && root.visible
        anchors.fill: parent
        color: "#66000000"
        // The question, to a screen reader: a dialog that holds its words and its two buttons.
        Accessible.role: Accessible.Dialog
        Accessible.name: "Unpair your iPhone?"
        onVisibleChanged: if (visible) unpairCancel.forceActiveFocus()
        Keys.onEscapePressed: root.page.confirmUnpair = false

        TapHandler { onTapped: root.page.confirmUnpair = false }

        Rectangle {
            anchors.centerIn: parent
            width: 360
            height: confirmColumn.implicitHeight + 40
            radius: 12
            color: Color.surface
            border.color: Color.line

            TapHandler {}

            Column {
                id: confirmColumn
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 10
                SyncText {
                    style: "headline"
                    text: "Unpair your iPhone?"
                    color: Color.text
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                SyncText {
                    objectName: "mac.sync.unpair.message"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    width: parent.width
                    style: "callout"
                    text: root.page.unpairMessage
                    color: Color.muted
                    wrapMode: Text.Wrap
                }
                Row {
                    spacing: 8
                    MacButton {
                        id: unpairCancel
                        objectName: "mac.sync.unpair.cancel"
                        look: "quiet"
                        text: "Cancel"
                        onClicked: root.page.confirmUnpair = false
                    }
                    MacButton {
                        objectName: "mac.sync.unpair.confirm"
                        look: "pink"
                        text: "Unpair this Mac"
                        onClicked: root.page.unpair()
                    }
                }
            }
        }
    }
}
