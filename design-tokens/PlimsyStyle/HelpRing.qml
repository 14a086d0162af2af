import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// A gold "?" in a 40-point ring, centred in a 44-point square that is all tappable; read as "Help".
FocusButton {
    id: control

    padding: 0
    implicitWidth: Size.tapTarget
    implicitHeight: Size.tapTarget
    text: qsTr("?")
    Accessible.name: qsTr("Help")

    contentItem: Item {
        ShapeBox {
            objectName: "ring"
            anchors.centerIn: parent
            width: Size.helpRing
            height: Size.helpRing
            radius: Radius.pill
            strokeColor: Color.gold
            strokeWidth: 1.5
        }
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: control.text
            font: Type.glyphFont(17, Font.ExtraBold)
            color: Color.gold
        }
    }
}
