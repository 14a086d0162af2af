import QtQuick
import PlimsyStyle

// A band of words in the edge look: bold text in a role, centred on up to `lines` lines, shrinking
// to 12 points on one line (75 percent on more), in a frame of the full width at least 44 high.
Item {
    id: root

    property string title
    /// "no", "likely", "skip" or "best".
    property string role: "no"
    property bool lit: false
    property int lines: 1
    /// The text role of the title.
    property string textStyle: "body"
    /// How far the title may shrink: down to 12 points on one line, to 75 percent on more.
    readonly property real minimumScale: lines <= 1 ? Math.min(1, 12 / Type.size(textStyle)) : 0.75

    implicitWidth: label.implicitWidth + 8
    implicitHeight: Math.max(Size.tapTarget, label.implicitHeight + 16)

    EdgeLook {
        anchors.fill: parent
        role: root.role
        lit: root.lit
    }
    StyledText {
        id: label
        x: 4
        width: root.width - 8
        anchors.verticalCenter: parent.verticalCenter
        role: root.textStyle
        weight: Font.Bold
        text: root.title
        color: root.lit ? EdgeRole.litInk(root.role) : EdgeRole.tint(root.role)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: root.lines
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: font.pointSize * root.minimumScale
    }
}
