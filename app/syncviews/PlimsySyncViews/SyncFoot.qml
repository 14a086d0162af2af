import QtQuick
import PlimsyStyle
import PlimsySyncViews

// The sync card at the foot of the sidebar: where the phone stands in two or three lines, a click
// opens the Sync page; a read button and the Full Disk Access prompt when they apply. `foot` is
// its model (MacSyncFootModel); it redraws every 30 seconds while visible.
Rectangle {
    id: root

    required property MacSyncFootModel foot

    objectName: "mac.status"
    implicitHeight: stack.implicitHeight + 24
    radius: 12
    color: foot.onSyncPage ? Color.surface2 : Color.bg
    border.color: Color.line
    border.width: 1
    Component.onCompleted: foot.active = Qt.binding(() => root.visible && root.Window.window !== null && root.Window.window.visible)

    Column {
        id: stack
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 4

        Item {
            objectName: "mac.status.open"
            width: parent.width
            implicitHeight: openColumn.implicitHeight
            Accessible.role: Accessible.Button
            Accessible.name: root.foot.title
            Accessible.description: "Open the Sync page"

            Column {
                id: openColumn
                width: parent.width
                spacing: 4
                Row {
                    spacing: 8
                    // On the title's first line, also when the title wraps.
                    Rectangle {
                        objectName: "mac.status.dot"
                        y: Math.round((firstLine.height - height) / 2)
                        width: 7
                        height: 7
                        radius: 3.5
                        color: root.foot.dotOn ? Color.good : Color.dim
                    }
                    SyncText {
                        id: title
                        objectName: "mac.status.title"
                        // Wraps rather than running past the card at the larger text sizes.
                        width: openColumn.width - 15
                        wrapMode: Text.Wrap
                        style: "callout"
                        weight: Font.DemiBold
                        text: root.foot.title
                        color: Color.text
                        FontMetrics {
                            id: firstLine
                            font: title.font
                        }
                    }
                }
                SyncText {
                    objectName: "mac.status.detail"
                    visible: text !== ""
                    width: parent.width
                    style: "caption"
                    text: root.foot.detail
                    color: Color.muted
                    wrapMode: Text.Wrap
                }
                SyncText {
                    objectName: "mac.status.hint"
                    visible: text !== ""
                    width: parent.width
                    style: "caption"
                    text: root.foot.hint
                    color: Color.muted
                    wrapMode: Text.Wrap
                }
            }
            TapHandler { onTapped: root.foot.openSyncPage() }
            FocusStop { onActivated: root.foot.openSyncPage() }
        }

        PhoneOutOfDateLine {
            width: parent.width
            check: root.foot.outOfDate
        }

        MacButton {
            objectName: "mac.status.read"
            visible: root.foot.readButton
            enabled: root.foot.canRead
            look: "gold"
            small: true
            text: root.foot.readTitle
            onClicked: root.foot.read()
        }

        Column {
            objectName: "mac.status.fda"
            visible: root.foot.accessPrompt
            width: parent.width
            topPadding: 4
            spacing: 8

            SyncText {
                objectName: "mac.status.fda.title"
                style: "callout"
                weight: Font.DemiBold
                text: "Turn on Full Disk Access"
                color: Color.primary
            }
            SyncText {
                width: parent.width
                style: "caption"
                text: "Plimsy for Mac can't read Messages, so your iPhone can't sync."
                color: Color.muted
                wrapMode: Text.Wrap
            }
            MacButton {
                objectName: "mac.status.fda.open"
                look: "pink"
                small: true
                text: "System Settings \u2192"
                onClicked: root.foot.openFullDiskAccessSettings()
            }
            SyncText {
                objectName: "mac.status.fda.notNow"
                width: parent.width
                style: "caption"
                weight: Font.DemiBold
                text: "Not now \u2014 use LinkedIn and your iPhone"
                color: Color.gold
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Button
                Accessible.name: text
                TapHandler { onTapped: root.foot.notNow() }
                FocusStop { onActivated: root.foot.notNow() }
            }
            SyncText {
                width: parent.width
                style: "caption"
                text: "Already on? Quit and reopen Plimsy for Mac."
                color: Color.muted
                wrapMode: Text.Wrap
            }
        }

        SyncText {
            objectName: "mac.status.otherProblem"
            visible: root.foot.otherProblem
            width: parent.width
            style: "caption"
            text: root.foot.otherProblemText
            textFormat: Text.PlainText
            color: Color.primary
            wrapMode: Text.Wrap
        }
    }
}
