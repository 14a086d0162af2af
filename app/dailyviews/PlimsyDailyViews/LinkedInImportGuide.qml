import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Shapes
import PlimsyStyle
import PlimsyText

// The LinkedIn import guide: how to request the export, LinkedIn's export page, and the drop zone
// (or the running import's step) with the problem line under it. A drop takes the first local
// file; anything else is refused.
DailyPage {
    id: root
    objectName: "mac.linkedin.guide"

    readonly property var words: page.words
    property bool dropping: false

    Row {
        spacing: 8
        DailyText {
            id: title
            style: "title2"
            weight: Font.Bold
            text: root.page.title
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        DailyText {
            anchors.baseline: title.baseline
            style: "callout"
            color: Color.muted
            text: root.words.status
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
                DailyButton {
                    objectName: "mac.linkedin.openPage"
                    look: "quiet"
                    text: root.words.openLinkedIn
                    onClicked: root.page.openExportPage()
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
                    visible: root.page.stepLine !== ""
                    spacing: 8
                    Controls.BusyIndicator {
                        width: 16
                        height: 16
                        running: parent.visible
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    DailyText {
                        anchors.verticalCenter: parent.verticalCenter
                        style: "callout"
                        color: Color.muted
                        text: root.page.stepLine
                    }
                }

                Rectangle {
                    id: zone
                    objectName: "mac.linkedin.drop"
                    visible: root.page.stepLine === ""
                    width: parent.width
                    height: Math.max(96, zoneText.implicitHeight + 32)
                    radius: 12
                    color: root.dropping ? Color.surface2 : Color.bg
                    Accessible.role: Accessible.Grouping
                    Accessible.name: root.words.dropZone

                    // The dashed inner border: dashes and gaps of 4 points.
                    Shape {
                        anchors.fill: parent
                        ShapePath {
                            strokeColor: Color.line2
                            strokeWidth: 1
                            fillColor: "transparent"
                            strokeStyle: ShapePath.DashLine
                            dashPattern: [4, 4]
                            capStyle: ShapePath.FlatCap
                            joinStyle: ShapePath.MiterJoin
                            startX: 12.5; startY: 0.5
                            PathLine { x: zone.width - 12.5; y: 0.5 }
                            PathArc { x: zone.width - 0.5; y: 12.5; radiusX: 12; radiusY: 12 }
                            PathLine { x: zone.width - 0.5; y: zone.height - 12.5 }
                            PathArc { x: zone.width - 12.5; y: zone.height - 0.5; radiusX: 12; radiusY: 12 }
                            PathLine { x: 12.5; y: zone.height - 0.5 }
                            PathArc { x: 0.5; y: zone.height - 12.5; radiusX: 12; radiusY: 12 }
                            PathLine { x: 0.5; y: 12.5 }
                            PathArc { x: 12.5; y: 0.5; radiusX: 12; radiusY: 12 }
                        }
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
                                onClicked: root.page.choose()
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
                            const taken = root.page.drop(drop.urls)
                            if (taken) drop.acceptProposedAction()
                            else drop.accepted = false
                        }
                    }
                }

                DailyText {
                    objectName: "mac.linkedin.problem"
                    visible: root.page.problem !== ""
                    width: parent.width
                    style: "callout"
                    color: Color.warn
                    wraps: true
                    text: root.page.problem
                }
            }
        }
    }
}
