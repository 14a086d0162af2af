import QtQuick
import PlimsyStyle
import PlimsyDailyViews
import PlimsyText

// The LinkedIn import guide: how to request the export, LinkedIn's export page, and the drop zone
// (or the running import's step) with the problem line under it. A drop takes the first local
// file; anything else is refused.
DailyPage {
    Accessible.name: linkedIn.title
    id: root
    objectName: "mac.linkedin.guide"

    readonly property MacLinkedInTabModel linkedIn: page as MacLinkedInTabModel
    readonly property var words: linkedIn.words
    property bool dropping: false

    Row {
        spacing: 8
        DailyText {
            id: title
            style: "title2"
            weight: Font.Bold
            text: root.linkedIn.title
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        DailyText {
            anchors.baseline: title.baseline
            style: "callout"
            color: Color.muted
            objectName: "mac.linkedin.status"
            text: root.linkedIn.status
        }
    }

    DailyCard {
        spacing: 12
        DailyText { style: "title3"; weight: Font.Bold; text: root.words.importTitle }
        DailyText {
            width: parent.width
            style: "callout"
            color: Color.muted
            wraps: true
            text: root.words.importParagraph
        }
    }

    // Step 1: request the archive.
    DailyCard {
        Item {
            width: parent.width
            height: step1.implicitHeight
            DailyText {
                id: number1
                style: "title3"
                weight: Font.Bold
                color: Color.gold
                text: root.words.step1Number
            }
            Column {
                id: step1
                x: number1.implicitWidth + 12
                width: parent.width - x
                spacing: 8
                DailyText { style: "headline"; text: root.words.step1 }
                DailyText { width: parent.width; style: "callout"; color: Color.muted; wraps: true; text: root.words.step1Line }
                TextEdit {
                    textFormat: TextEdit.PlainText
                    width: parent.width
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    font.family: "monospace"
                    font.pointSize: MacFont.font("caption", Plimsy.textScale, 0).pointSize
                    color: Color.muted
                    selectionColor: Color.primary
                    text: root.words.step1Path
                }
                MacButton {
                    objectName: "mac.linkedin.openPage"
                    look: "quiet"
                    text: root.words.openLinkedIn
                    onClicked: root.linkedIn.openExportPage()
                }
            }
        }
    }

    // Step 2: hand over the .zip.
    DailyCard {
        Item {
            width: parent.width
            height: step2.implicitHeight
            DailyText {
                id: number2
                style: "title3"
                weight: Font.Bold
                color: Color.gold
                text: root.words.step2Number
            }
            Column {
                id: step2
                x: number2.implicitWidth + 12
                width: parent.width - x
                spacing: 8
                DailyText { style: "headline"; text: root.words.step2 }
                DailyText { width: parent.width; style: "callout"; color: Color.muted; wraps: true; text: root.words.step2Line }

                Row {
                    objectName: "mac.linkedin.reading"
                    visible: root.linkedIn.stepLine !== ""
                    spacing: 8
                    // A small turning mark while the import runs.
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
                    DailyText {
                        anchors.verticalCenter: parent.verticalCenter
                        style: "callout"
                        color: Color.muted
                        text: root.linkedIn.stepLine
                    }
                }

                Item {
                    id: zone
                    objectName: "mac.linkedin.drop"
                    readonly property color color: root.dropping ? Color.surface2 : Color.bg
                    visible: root.linkedIn.stepLine === ""
                    width: parent.width
                    height: Math.max(96, zoneText.implicitHeight + 32)
                    Accessible.role: Accessible.Grouping
                    Accessible.name: root.words.dropZone

                    // The ground and its dashed inner border: dashes and gaps of 4 points.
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
                        DailyText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            style: "body"
                            weight: Font.DemiBold
                            text: root.words.dropZone
                        }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 4
                            DailyText { style: "callout"; color: Color.muted; text: root.words.or }
                            DailyLink {
                                objectName: "mac.linkedin.choose"
                                color: Color.primary
                                text: root.words.choose
                                onClicked: root.linkedIn.choose()
                            }
                        }
                    }

                    DropArea {
                        objectName: "mac.linkedin.dropArea"
                        anchors.fill: parent
                        onEntered: (drag) => { root.dropping = true }
                        onExited: root.dropping = false
                        onDropped: (drop) => {
                            root.dropping = false
                            const taken = root.linkedIn.drop(drop.urls)
                            if (taken) drop.acceptProposedAction()
                            else drop.accepted = false
                        }
                    }
                }

                DailyText {
                    objectName: "mac.linkedin.problem"
                    visible: root.linkedIn.problem !== ""
                    width: parent.width
                    style: "callout"
                    color: Color.warn
                    wraps: true
                    text: root.linkedIn.problem
                }
            }
        }
    }
}
