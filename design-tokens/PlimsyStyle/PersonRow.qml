import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// The list row of one person: the face (the item given as `face`), the name with an optional
// name mark beside it, a second line of Type labels and/or a muted sub line, an optional gold mark
// line, and the trailing accessory (the items declared inside). Every text is cut to one line.
// The whole row is its tap area: `clicked` fires on its empty parts too.
Item {
    id: root

    property string name
    /// Optional muted line; with labels it follows them on the same line.
    property var subLine: null
    /// Optional gold note on a line of its own.
    property var mark: null
    /// Type labels, each { text, color (optional) }, in order.
    property var labels: []
    property alias face: faceSlot.data
    /// A small view drawn right after the name (such as a LinkedIn mark); empty draws none.
    property alias nameMark: nameMarkSlot.data
    default property alias trailing: trailingSlot.data

    readonly property bool isLabelled: labels !== null && labels !== undefined && labels.length > 0
    readonly property bool hasSubLine: subLine !== null && subLine !== undefined
    readonly property bool hasMark: mark !== null && mark !== undefined

    signal clicked()

    implicitWidth: row.implicitWidth + 28
    implicitHeight: Math.max(Size.row, row.implicitHeight + 18)
    Layout.fillWidth: true

    TapHandler {
        onTapped: root.clicked()
    }
    RowLayout {
        id: row
        x: 14
        width: root.width - 28
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Item {
            id: faceSlot
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
        ColumnLayout {
            objectName: "personText"
            Layout.fillWidth: true
            spacing: root.isLabelled ? 3 : 1

            // The name at its own width, cut when the row is narrower, then the mark 4 after it.
            Item {
                id: nameLine
                readonly property real markRoom: nameMarkSlot.visible ? 4 + nameMarkSlot.implicitWidth : 0
                Layout.fillWidth: true
                implicitWidth: nameText.implicitWidth + markRoom
                implicitHeight: Math.max(nameText.implicitHeight, nameMarkSlot.implicitHeight)

                StyledText {
                    id: nameText
                    objectName: "personName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, Math.min(implicitWidth, nameLine.width - nameLine.markRoom))
                    role: "rowTitle"
                    text: root.name
                    textFormat: Text.PlainText
                    color: Color.text
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Item {
                    id: nameMarkSlot
                    x: nameText.width + 4
                    anchors.verticalCenter: parent.verticalCenter
                    visible: children.length > 0
                    implicitWidth: childrenRect.width
                    implicitHeight: childrenRect.height
                }
            }
            RowLayout {
                objectName: "personSecondLine"
                visible: root.isLabelled || root.hasSubLine
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: root.isLabelled ? root.labels : []
                    TypeLabel {
                        required property var modelData
                        text: modelData.text
                        color: modelData.color !== undefined ? modelData.color : null
                    }
                }
                StyledText {
                    objectName: "personSubLine"
                    visible: root.hasSubLine
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    role: "subLine"
                    text: root.hasSubLine ? root.subLine : ""
                    textFormat: Text.PlainText
                    color: Color.muted
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            StyledText {
                objectName: "personMark"
                visible: root.hasMark
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                role: "subLine"
                text: root.hasMark ? root.mark : ""
                textFormat: Text.PlainText
                color: Color.gold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Item {
            Layout.minimumWidth: 8
        }
        Item {
            id: trailingSlot
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
