import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import PlimsyStyle

// One answer among several: a rounded, outlined box with an optional symbol, the name (two lines
// at most) and an optional "(count)". Picked draws a solid accent box, an `other` answer a gold
// dashed outline, a singled-out one (`singledOut`) a gold outline, a plain one a quiet outline.
// Below 58 points of `tileHeight` it takes its compact look. The whole rounded box is tappable.
FocusButton {
    id: control

    property string name
    /// Optional whole number shown as "(12)".
    property var count
    property bool picked: false
    property bool other: false
    /// Optional symbol name shown before the name.
    property var glyph: null
    /// Minimum height; below 58 the tile is compact.
    property real tileHeight: Size.answerTile
    /// Singled out without being picked (drawn gold).
    property bool singledOut: false
    property bool dashed: false

    readonly property bool compact: tileHeight < Size.answerTile
    readonly property color ink: picked ? Color.onPrimary : ((other || singledOut) ? Color.gold : Color.text)
    readonly property color stroke: picked ? Color.primary : ((other || singledOut) ? Color.gold : Color.line2)
    readonly property bool isDashed: picked ? false : (other ? true : dashed)
    readonly property bool hasCount: count !== undefined && count !== null

    text: name
    leftPadding: 4
    rightPadding: 4
    topPadding: compact ? 2 : 6
    bottomPadding: topPadding
    // In a grid or row layout, tiles share the width equally (columns at least 10 wide).
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.minimumWidth: 10
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(tileHeight, implicitContentHeight + topPadding + bottomPadding)
    /// Selectable to a screen reader, read when asked rather than set as the item is made (a state
    /// set then, before the name, is heard as a change of a nameless object).
    readonly property bool accessibleSelectable: true
    Accessible.selected: picked

    background: ShapeBox {
        radius: Radius.answerTile
        fillColor: control.picked ? Color.primary : "transparent"
        strokeColor: control.stroke
        strokeWidth: Size.chipStroke
        dashed: control.isDashed
    }
    containmentMask: ShapeMask {
        target: control
        radius: Radius.answerTile
    }
    contentItem: Item {
        implicitWidth: nameText.implicitWidth + (glyphImage.visible ? glyphImage.width + 4 : 0)
        implicitHeight: lines.implicitHeight

        Column {
            id: lines
            anchors.centerIn: parent
            spacing: 1

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                Symbol {
                    id: glyphImage
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !!control.glyph
                    name: visible ? control.glyph : ""
                    size: 12
                    color: control.ink
                }
                StyledText {
                    id: nameText
                    objectName: "answerName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, Math.min(implicitWidth, control.availableWidth
                                                              - (glyphImage.visible ? glyphImage.width + 4 : 0)))
                    role: "answer"
                    text: control.name
                    color: control.ink
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    fontSizeMode: control.compact ? Text.HorizontalFit : Text.FixedSize
                    minimumPointSize: font.pointSize * 0.8
                }
            }
            StyledText {
                objectName: "answerCount"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: control.hasCount
                role: "caption"
                text: control.hasCount ? qsTr("(%1)").arg(control.count) : ""
                color: control.picked ? Color.alpha(Color.onPrimary, 0.75) : Color.muted
            }
        }
    }
}
