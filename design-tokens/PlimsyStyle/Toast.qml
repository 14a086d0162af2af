import QtQuick
import PlimsyStyle

// The floating capsule that confirms what just happened, with an optional undo word. It has no
// timer: the page decides when it shows and for how long.
Item {
    id: root

    property string text
    /// Optional word of the undo button; absent leaves the button out.
    property var undo: null
    /// Stem of the identifiers "<stem>.text" and "<stem>.undo"; absent gives empty ones.
    property var identifier: null
    readonly property bool hasUndo: undo !== null && undo !== undefined
    readonly property bool hasIdentifier: identifier !== null && identifier !== undefined

    signal undone()

    readonly property real trailingPadding: hasUndo ? 6 : 16
    readonly property real undoWidth: hasUndo ? undoButton.implicitWidth + row.spacing : 0

    implicitWidth: 16 + message.implicitWidth + undoWidth + trailingPadding
    implicitHeight: Math.max(Size.tapTarget, row.implicitHeight)

    SoftShadow {
        x: -blur
        y: -blur + 10
        width: parent.width + 2 * blur
        height: parent.height + 2 * blur
        radius: Radius.pill
        blur: 15
        color: Qt.rgba(0, 0, 0, 0.4)
    }
    ToastBackground {
        anchors.fill: parent
    }
    Row {
        id: row
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        StyledText {
            id: message
            objectName: root.hasIdentifier ? root.identifier + ".text" : ""
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, root.width - 16 - root.undoWidth - root.trailingPadding))
            role: "chip"
            weight: Font.Normal
            text: root.text
            color: Color.text
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        TextButtonStyle {
            id: undoButton
            objectName: root.hasIdentifier ? root.identifier + ".undo" : ""
            anchors.verticalCenter: parent.verticalCenter
            visible: root.hasUndo
            bold: true
            text: visible ? root.undo : ""
            onClicked: root.undone()
        }
    }
}
