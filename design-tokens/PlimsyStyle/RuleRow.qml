import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import PlimsyStyle

// One rule the user made: an icon square, the sentence (styled text; the caller may embolden
// parts with <b>, and must escape anything else it quotes) and a 44-point remove button, the
// row's only interactive part.
Item {
    id: root

    property string glyph
    /// The sentence as styled text.
    property string sentence
    /// What a screen reader says for the remove button.
    property string removeLabel

    signal removed()

    implicitWidth: row.implicitWidth + 14 + 4
    implicitHeight: Math.max(Size.row, row.implicitHeight + 12)
    Layout.fillWidth: true

    RowLayout {
        id: row
        x: 14
        width: root.width - 14 - 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        IconSquare {
            glyph: root.glyph
        }
        StyledText {
            Layout.fillWidth: true
            role: "body"
            text: root.sentence
            textFormat: Text.StyledText
            color: Color.text
            wrapMode: Text.Wrap
        }
        Item {
            Layout.minimumWidth: 8
        }
        FocusButton {
            objectName: "ruleRemove"
            implicitWidth: Size.tapTarget
            implicitHeight: Size.tapTarget
            padding: 0
            Accessible.name: root.removeLabel
            onClicked: root.removed()
            contentItem: Item {
                Symbol {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 13
                    color: Color.dim
                }
            }
        }
    }
}
