import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// A sheet that explains something: the grab handle, a one-line centred title with the bold
// closing word at its trailing side (identifier "help.done"), and the content (the items declared
// inside) in a scrolling column 12 apart. The closing word only emits `done`.
Rectangle {
    id: root

    property string title
    property string doneWord: qsTr("Done")
    default property alias content: body.data

    signal done()

    color: Color.sheet

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 16
        spacing: 0

        Grabber {
            Layout.alignment: Qt.AlignHCenter
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(Size.tapTarget, heading.implicitHeight)

            StyledText {
                id: heading
                objectName: "helpTitle"
                x: 72
                width: parent.width - 144
                anchors.verticalCenter: parent.verticalCenter
                role: "nav"
                text: root.title
                color: Color.text
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 1
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            NavTextButton {
                objectName: "help.done"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                title: root.doneWord
                bold: true
                onClicked: root.done()
            }
        }
        Flickable {
            id: scroller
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
                spacing: 12
            }
        }
    }
}
