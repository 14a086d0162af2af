pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// The centred top of a person card: the face (the item declared inside), the name, an optional
// detail, the message button and a row of bordered chip buttons when there are chips.
ColumnLayout {
    id: root

    property string name
    property var detail: null
    property string message
    /// The chip titles, in order; a press emits `chipClicked` with the chip's position.
    property var chips: []
    default property alias face: faceSlot.data

    signal messageClicked()
    signal chipClicked(int index)

    spacing: 12

    Item {
        id: faceSlot
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
    StyledText {
        Layout.fillWidth: true
        role: "personName"
        text: root.name
        color: Color.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    StyledText {
        visible: root.detail !== null && root.detail !== undefined
        Layout.alignment: Qt.AlignHCenter
        role: "subLine"
        text: visible ? root.detail : ""
        color: Color.muted
    }
    PrimaryButton {
        title: root.message
        onClicked: root.messageClicked()
    }
    Row {
        visible: root.chips && root.chips.length > 0
        Layout.alignment: Qt.AlignHCenter
        spacing: 8
        Repeater {
            model: root.chips
            delegate: ChipButtonStyle {
                required property var modelData
                required property int index
                text: modelData
                tone: "bordered"
                onClicked: root.chipClicked(index)
            }
        }
    }
}
