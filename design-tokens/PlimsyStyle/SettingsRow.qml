import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// A settings line: an icon square, the title with an optional muted state line (`stateLine`) under it (both wrap)
// and the caller's trailing control (the items declared inside). The whole row is its tap area:
// `clicked` fires on its empty parts too.
Item {
    id: root

    property string glyph
    property string title
    /// Optional state line; absent (undefined or null) draws none.
    property var stateLine: null
    /// Optional accent for the icon square.
    property var accent: null
    default property alias trailing: trailingSlot.data

    readonly property bool hasState: stateLine !== null && stateLine !== undefined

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

        IconSquare {
            glyph: root.glyph
            accent: root.accent
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            StyledText {
                objectName: "settingsTitle"
                Layout.fillWidth: true
                role: "rowTitle"
                text: root.title
                textFormat: Text.PlainText
                color: Color.text
                wrapMode: Text.Wrap
            }
            StyledText {
                objectName: "settingsState"
                visible: root.hasState
                Layout.fillWidth: true
                role: "subLine"
                text: root.hasState ? root.stateLine : ""
                textFormat: Text.PlainText
                color: Color.muted
                wrapMode: Text.Wrap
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
