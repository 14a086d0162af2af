import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// The small muted heading above a group, 22 points below what precedes it, with an optional text
// action at its trailing end. Read as a heading.
Item {
    id: root

    property string title
    /// Optional title of the trailing action; absent (undefined or null) draws none.
    property var action: null
    readonly property bool hasAction: action !== null && action !== undefined

    signal actionClicked()

    implicitWidth: row.implicitWidth + 4
    implicitHeight: row.implicitHeight + Space.aboveSection
    Layout.fillWidth: true

    RowLayout {
        id: row
        x: 2
        y: Space.aboveSection
        width: root.width - 4
        spacing: 8

        StyledText {
            objectName: "sectionTitle"
            Layout.fillWidth: true
            role: "sectionHeader"
            text: root.title
            textFormat: Text.PlainText
            color: Color.muted
            Accessible.role: Accessible.Heading
            Accessible.name: root.title
        }
        TextButtonStyle {
            objectName: "sectionAction"
            visible: root.hasAction
            bold: false
            text: root.hasAction ? root.action : ""
            onClicked: root.actionClicked()
        }
    }
}
