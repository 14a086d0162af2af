import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import PlimsyStyle

// A dismissible notice on the calm ground: a bold title, an optional muted line, an optional bold
// verb and, when `closable`, a close button. Without an accent of its own the stripe takes the
// accent of the register in force. The card never removes itself.
Item {
    id: root

    property string title
    property var line: null
    property var verb: null
    /// Optional stripe colour; absent takes the register's accent.
    property var accent: null
    property var verbIdentifier: null
    property bool closable: false

    signal verbClicked()
    signal closed()

    readonly property color stripe: accent ? accent : Plimsy.register.accent

    implicitWidth: 320
    implicitHeight: row.implicitHeight + 24

    TileGround {
        anchors.fill: parent
        look: "calm"
        accent: root.stripe
        radius: Radius.card
    }
    RowLayout {
        id: row
        x: 18
        y: 12
        width: root.width - 18 - (root.closable ? 4 : 14)
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 4

            StyledText {
                Layout.fillWidth: true
                role: "bodyLarge"
                weight: Font.Bold
                text: root.title
                color: Color.text
                wrapMode: Text.Wrap
            }
            StyledText {
                visible: root.line !== null && root.line !== undefined
                Layout.fillWidth: true
                role: "subLine"
                text: visible ? root.line : ""
                color: Color.muted
                wrapMode: Text.Wrap
            }
            TextButtonStyle {
                objectName: root.verbIdentifier ? root.verbIdentifier : ""
                visible: root.verb !== null && root.verb !== undefined
                bold: true
                text: visible ? root.verb : ""
                onClicked: root.verbClicked()
            }
        }
        FocusButton {
            objectName: "infoClose"
            visible: root.closable
            Layout.alignment: Qt.AlignTop
            implicitWidth: Size.tapTarget
            implicitHeight: Size.tapTarget
            padding: 0
            Accessible.name: qsTr("Close")
            onClicked: root.closed()
            contentItem: Item {
                Symbol {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 12
                    color: Color.dim
                }
            }
        }
    }
}
