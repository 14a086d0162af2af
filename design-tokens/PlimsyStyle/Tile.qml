import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import PlimsyStyle

// A tappable tile: the glyph and an optional progress ring, an optional big number (calm only),
// the name and count, and at the bottom an optional `last` line and pill; at least 128 high on the
// ground of its look. The whole rounded tile presses.
FocusButton {
    id: control

    /// "loud", "calm" or "dashed".
    property string look: "calm"
    property string kind: "city"
    property color accent: Color.gold
    property bool gold: false
    property string glyph
    property string name
    property string count
    /// Optional texts and progress; absent (undefined or null) leaves the element out.
    property var bigNumber: null
    property var last: null
    property var pill: null
    property var progress: null

    readonly property bool loud: look === "loud"
    readonly property color glyphColor: loud ? Color.onPrimary : look === "calm" ? accent
                                             : (gold ? Color.gold : Color.text)
    readonly property color nameColor: loud ? Color.onPrimary : Color.text
    readonly property color countColor: loud ? Color.alpha(Color.onPrimary, 0.78) : Color.muted
    readonly property color lastColor: loud ? Color.alpha(Color.onPrimary, 0.85) : Color.alpha(Color.text, 0.85)
    readonly property bool showsBigNumber: look === "calm" && bigNumber !== null && bigNumber !== undefined

    text: name
    leftPadding: 12
    rightPadding: 12
    topPadding: 12
    bottomPadding: 10
    Layout.fillWidth: true
    implicitWidth: 160
    implicitHeight: Math.max(Size.tileMinHeight, implicitContentHeight + topPadding + bottomPadding)

    background: TileGround {
        look: control.look
        kind: control.kind
        accent: control.accent
        gold: control.gold
        radius: Radius.tile
    }
    containmentMask: ShapeMask {
        target: control
        radius: Radius.tile
    }
    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Symbol {
                Layout.alignment: Qt.AlignTop
                name: control.glyph
                size: 22
                color: control.glyphColor
            }
            Item { Layout.fillWidth: true }
            ProgressRing {
                objectName: "tileRing"
                Layout.alignment: Qt.AlignTop
                visible: control.progress !== null && control.progress !== undefined
                progress: visible ? control.progress : 0
                track: Color.alpha(Color.onPrimary, 0.18)
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "bigNumber"
            Layout.topMargin: 6
            visible: control.showsBigNumber
            text: visible ? control.bigNumber : ""
            font: Type.glyphFont(28, Font.ExtraBold)
            color: control.accent
        }
        StyledText {
            Layout.topMargin: 8
            Layout.fillWidth: true
            role: "tileName"
            text: control.name
            color: control.nameColor
            wrapMode: Text.Wrap
        }
        StyledText {
            Layout.topMargin: 2
            Layout.fillWidth: true
            role: "subLine"
            text: control.count
            color: control.countColor
            elide: Text.ElideRight
        }
        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 8
        }
        RowLayout {
            Layout.fillWidth: true
            StyledText {
                visible: control.last !== null && control.last !== undefined
                role: "caption"
                text: visible ? control.last : ""
                color: control.lastColor
            }
            Item { Layout.fillWidth: true }
            TilePill {
                objectName: "tilePill"
                visible: control.pill !== null && control.pill !== undefined
                title: visible ? control.pill : ""
                outlined: !control.loud
                horizontalPadding: 12
                verticalPadding: 5
            }
        }
    }
}
