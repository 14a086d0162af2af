import QtQuick
import PlimsyStyle

// The top of a sheet: the grab handle, then the title centred (two lines at most) between an
// optional cancel word at the leading edge and an optional done word at the trailing edge.
Column {
    id: root

    property string title
    property var cancel: null
    property string cancelID
    property var done: null
    property string doneID

    signal cancelled()
    signal doneClicked()

    Grabber {
        anchors.horizontalCenter: parent.horizontalCenter
    }
    Item {
        width: root.width
        height: Math.max(Size.tapTarget, heading.implicitHeight)

        StyledText {
            id: heading
            x: 72
            width: parent.width - 144
            anchors.verticalCenter: parent.verticalCenter
            role: "nav"
            text: root.title
            color: Color.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.85
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        NavTextButton {
            objectName: root.cancelID
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            visible: root.cancel !== null && root.cancel !== undefined
            title: visible ? root.cancel : ""
            onClicked: root.cancelled()
        }
        NavTextButton {
            objectName: root.doneID
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.done !== null && root.done !== undefined
            title: visible ? root.done : ""
            bold: true
            onClicked: root.doneClicked()
        }
    }
}
