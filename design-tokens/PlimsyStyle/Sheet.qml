import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// The frame of a modal sheet on the sheet ground: a grab handle, the title centred between an
// optional cancel word (leading) and done word (trailing), the content (the items declared inside)
// in a scrolling area, and the caller's footer. The sheet only reports presses; closing it is the
// caller's work.
Rectangle {
    id: root

    property string title
    /// Optional words of the two header buttons; absent leaves the button out.
    property var cancel: null
    property var done: null
    /// The sheet's body.
    default property alias content: body.data
    /// The sheet's foot, such as its main button.
    property alias footer: foot.data

    signal cancelled()
    signal doneClicked()

    color: Color.sheet

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 16
        spacing: 0

        Grabber {
            objectName: "grabber"
            Layout.alignment: Qt.AlignHCenter
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(Size.tapTarget, heading.implicitHeight, cancelButton.implicitHeight)

            StyledText {
                id: heading
                objectName: "sheetTitle"
                anchors.centerIn: parent
                role: "nav"
                text: root.title
                color: Color.text
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            NavTextButton {
                id: cancelButton
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                visible: root.cancel !== null && root.cancel !== undefined
                title: visible ? root.cancel : ""
                onClicked: root.cancelled()
            }
            NavTextButton {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.done !== null && root.done !== undefined
                title: visible ? root.done : ""
                bold: true
                onClicked: root.doneClicked()
            }
        }
        Flickable {
            id: scroller
            objectName: "sheetBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: body.implicitHeight + 16
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: body
                y: 8
                width: scroller.width
                spacing: 0
            }
        }
        ColumnLayout {
            id: foot
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 0
        }
    }
}
