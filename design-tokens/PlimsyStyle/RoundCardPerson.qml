import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// A person line of a round card: the face (the item declared inside), the name (two lines at
// most) and an optional gold detail; read as one element.
RowLayout {
    id: root

    property string name
    property var detail: null
    default property alias face: faceSlot.data

    spacing: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: detail !== null && detail !== undefined ? name + ", " + detail : name

    Item {
        id: faceSlot
        Layout.alignment: Qt.AlignVCenter
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: 2

        StyledText {
            Layout.fillWidth: true
            role: "personName"
            text: root.name
            color: Color.text
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        StyledText {
            visible: root.detail !== null && root.detail !== undefined
            Layout.fillWidth: true
            role: "chip"
            weight: Font.Normal
            text: visible ? root.detail : ""
            color: Color.gold
            Accessible.ignored: true
        }
    }
}
