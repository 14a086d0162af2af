import QtQuick
import PlimsyStyle

// A page's navigation bar on the page ground: the round back button, a centred title that can be
// made transparent (it keeps its place and is then not read), and an optional bold verb.
Rectangle {
    id: root

    property string title
    property bool showsTitle: true
    property string backLabel
    property string backID
    property var verb: null
    property string verbID

    signal back()
    signal verbClicked()

    color: Color.bg
    implicitWidth: 320
    implicitHeight: Math.max(backButton.implicitHeight, heading.implicitHeight) + 8

    StyledText {
        id: heading
        x: 16 + 66
        width: parent.width - 2 * (16 + 66)
        anchors.verticalCenter: parent.verticalCenter
        role: "nav"
        text: root.title
        color: Color.text
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 1
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: font.pointSize * 0.8
        opacity: root.showsTitle ? 1 : 0
        Accessible.role: Accessible.Heading
        Accessible.name: text
        Accessible.ignored: !root.showsTitle
    }
    BackCircle {
        id: backButton
        objectName: root.backID
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        label: root.backLabel
        onClicked: root.back()
    }
    NavTextButton {
        objectName: root.verbID
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: root.verb !== null && root.verb !== undefined
        title: visible ? root.verb : ""
        bold: true
        onClicked: root.verbClicked()
    }
}
