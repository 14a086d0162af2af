import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// A one-line strip stating a person's placement on surface2, with an optional bold text button.
Item {
    id: root

    property string text
    property var verb: null

    signal verbClicked()

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight

    ShapeBox {
        anchors.fill: parent
        radius: Radius.strip
        fillColor: Color.surface2
    }
    RowLayout {
        id: row
        x: 12
        width: root.width - 24
        anchors.verticalCenter: parent.verticalCenter

        StyledText {
            role: "chip"
            weight: Font.Normal
            text: root.text
            color: Color.text
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 8
        }
        TextButtonStyle {
            visible: root.verb !== null && root.verb !== undefined
            bold: true
            text: visible ? root.verb : ""
            onClicked: root.verbClicked()
        }
    }
}
