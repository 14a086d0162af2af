pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyDailyViews
import PlimsySetupViews

// The LinkedIn import section: the header with how long ago the export was read; while an
// import runs its step; before any import the steps to get the export and the drop zone;
// afterwards the counts, the last import's notes, the buttons to the LinkedIn page and the
// archived connections. The problem line stays under either body. `section` is
// MacLinkedInSectionModel.
Column {
    id: root
    objectName: "mac.me.linkedIn"
    required property MacLinkedInSectionModel section
    readonly property var words: section.words
    property bool dropping: false
    spacing: 12

    // The age line moves on every 30 seconds while the section shows.
    Timer {
        interval: 30000
        repeat: true
        running: root.visible
        onTriggered: root.section.tick()
    }

    Row {
        spacing: 8
        LinkedInKindMark { anchors.verticalCenter: parent.verticalCenter; kind: "inBlue" }
        DailyText { anchors.verticalCenter: parent.verticalCenter; style: "headline"; text: root.words.title }
        DailyText {
            objectName: "mac.linkedin.header"
            anchors.verticalCenter: parent.verticalCenter
            style: "caption"
            color: Color.muted
            text: root.section.headerLine
        }
    }

    Row {
        objectName: "mac.linkedin.reading"
        visible: root.section.body === "reading"
        spacing: 8
        Symbol {
            id: turning
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow.triangle.2.circlepath"
            size: 14 * Plimsy.textScale
            color: Color.muted
            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1200
                loops: Animation.Infinite
                running: turning.visible
            }
        }
        DailyText { anchors.verticalCenter: parent.verticalCenter; style: "callout"; color: Color.muted; text: root.section.stepLine }
    }

    // Before any import: how to get the export, and the drop zone.
    Column {
        objectName: "mac.linkedin.empty"
        visible: root.section.body === "empty"
        width: parent.width
        spacing: 12
        DailyText { style: "title3"; weight: Font.Bold; text: root.words.importTitle }
        DailyText { width: parent.width; style: "callout"; color: Color.muted; wraps: true; text: root.words.importParagraph }
        Repeater {
            model: root.words.steps
            Row {
                id: stepLine
                required property var modelData
                required property int index
                objectName: "mac.linkedin.step." + index
                width: root.width
                spacing: 8
                DailyText { id: number; style: "callout"; weight: Font.Bold; color: Color.gold; text: stepLine.modelData.number }
                DailyText { width: parent.width - number.width - 8; style: "callout"; wraps: true; text: stepLine.modelData.text }
            }
        }
        Item {
            id: zone
            objectName: "mac.linkedin.drop"
            readonly property color color: root.dropping ? Color.surface2 : Color.bg
            width: parent.width
            height: Math.max(96, zoneText.implicitHeight + 32)
            Accessible.role: Accessible.Grouping
            Accessible.name: root.words.dropHere
            ShapeBox {
                anchors.fill: parent
                radius: 12
                fillColor: zone.color
                strokeColor: Color.line2
                strokeWidth: 1
                dashed: true
                dashOn: 4
                dashOff: 4
            }
            Column {
                id: zoneText
                anchors.centerIn: parent
                spacing: 4
                DailyText { anchors.horizontalCenter: parent.horizontalCenter; style: "body"; weight: Font.DemiBold; text: root.words.dropHere }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4
                    DailyText { style: "callout"; color: Color.muted; text: root.words.or }
                    DailyLink {
                        objectName: "mac.linkedin.choose"
                        color: Color.primary
                        text: root.words.choose
                        onClicked: root.section.choose()
                    }
                }
            }
            DropArea {
                anchors.fill: parent
                onEntered: (drag) => { root.dropping = true }
                onExited: root.dropping = false
                onDropped: (drop) => {
                    root.dropping = false
                    if (root.section.drop(drop.urls)) drop.acceptProposedAction()
                    else drop.accepted = false
                }
            }
        }
        MacButton {
            objectName: "mac.linkedin.openPage"
            look: "quiet"
            text: root.words.openDownloadPage
            onClicked: root.section.openDownloadPage()
        }
    }

    // After an import: the counts, the notes, the buttons and the archived connections.
    Column {
        objectName: "mac.linkedin.after"
        visible: root.section.body === "counts"
        width: parent.width
        spacing: 12
        DailyText { style: "title3"; weight: Font.Bold; text: root.words.afterTitle }
        DailyText {
            visible: text !== ""
            width: parent.width
            style: "caption"
            color: Color.muted
            elide: Text.ElideMiddle
            text: root.section.fileName
        }
        Row {
            spacing: 22
            Repeater {
                model: root.section.figures
                Column {
                    id: figure
                    required property var modelData
                    DailyText { style: "title2"; weight: Font.Bold; text: figure.modelData.value }
                    DailyText { style: "caption"; color: Color.muted; text: figure.modelData.label }
                }
            }
        }
        Column {
            objectName: "mac.linkedin.counts"
            spacing: 4
            Repeater {
                model: root.section.markRows
                Row {
                    id: markRow
                    required property var modelData
                    spacing: 8
                    DailyText { anchors.verticalCenter: parent.verticalCenter; style: "callout"; weight: Font.DemiBold; text: markRow.modelData.value }
                    LinkedInKindMark { anchors.verticalCenter: parent.verticalCenter; kind: markRow.modelData.mark }
                    DailyText { anchors.verticalCenter: parent.verticalCenter; style: "callout"; color: Color.muted; text: markRow.modelData.label }
                }
            }
        }
        DailyText { width: parent.width; style: "callout"; color: Color.muted; wraps: true; text: root.section.afterLine }
        DailyText {
            objectName: "mac.linkedin.missing"
            visible: text !== ""
            width: parent.width
            style: "caption"
            color: Color.warn
            wraps: true
            text: root.section.missingLine
        }
        DailyText {
            objectName: "mac.linkedin.skipped"
            visible: text !== ""
            width: parent.width
            style: "caption"
            color: Color.muted
            wraps: true
            text: root.section.skippedLine
        }
        DailyText {
            objectName: "mac.linkedin.memberNotFound"
            visible: text !== ""
            width: parent.width
            style: "caption"
            color: Color.warn
            wraps: true
            text: root.section.memberLine
        }
        Flow {
            width: parent.width
            spacing: 8
            MacButton {
                objectName: "mac.linkedin.show"
                look: "pink"
                small: true
                text: root.words.show
                onClicked: root.section.show()
            }
            MacButton {
                objectName: "mac.linkedin.me.matchUpdate"
                visible: root.section.matchUpdateLabel !== ""
                look: "pinkOutline"
                text: root.section.matchUpdateLabel
                onClicked: root.section.matchUpdate()
            }
            MacButton {
                objectName: "mac.linkedin.replace"
                look: "quiet"
                text: root.words.replace
                onClicked: root.section.choose()
            }
        }
        Column {
            id: archivedGroup
            objectName: "mac.linkedin.archived"
            visible: root.section.archived.length > 0
            width: parent.width
            spacing: 4
            property bool open: false
            DailyLink {
                objectName: "mac.linkedin.archived.toggle"
                color: Color.text
                text: (archivedGroup.open ? "\u25BE " : "\u25B8 ") + root.section.archivedTitle
                onClicked: archivedGroup.open = !archivedGroup.open
            }
            Repeater {
                model: archivedGroup.open ? root.section.archived : []
                Item {
                    id: archivedFile
                    required property var modelData
                    objectName: modelData.id
                    width: archivedGroup.width
                    height: Math.max(name.implicitHeight, bringBack.implicitHeight)
                    DailyText { id: name; anchors.verticalCenter: parent.verticalCenter; style: "callout"; elide: Text.ElideRight; width: parent.width - bringBack.width - 8; text: archivedFile.modelData.name }
                    MacButton {
                        id: bringBack
                        anchors.right: parent.right
                        look: "quiet"
                        text: root.words.unarchive
                        onClicked: root.section.unarchive(archivedFile.modelData.id)
                    }
                }
            }
        }
    }

    DailyText {
        objectName: "mac.linkedin.problem"
        visible: root.section.problem !== ""
        width: parent.width
        style: "callout"
        color: Color.warn
        wraps: true
        text: root.section.problem
    }
}
