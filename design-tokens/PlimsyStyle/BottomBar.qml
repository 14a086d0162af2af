pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import PlimsyStyle

// A row of equal boxes at the foot of a screen: the outlined `ways`, then at most one filled
// `primary` box. A press runs the item's `action` when it has one and emits `chosen` with its
// position among the ways, or -1 for the primary box. An empty bar draws nothing.
Item {
    id: root

    /// Each item is { title, detail, identifier, glyph (all optional but title), action (optional function) }.
    property var ways: []
    property var primary: null

    signal chosen(int index)

    readonly property int wayCount: ways ? ways.length : 0

    function choose(item, index) {
        if (item && typeof item.action === "function")
            item.action()
        root.chosen(index)
    }

    implicitWidth: row.implicitWidth
    implicitHeight: wayCount > 0 || primary ? row.implicitHeight : 0

    component Box: FocusButton {
        id: box

        property var item: null
        property bool isPrimary: false
        readonly property color foreground: isPrimary ? Color.onPrimary : Color.text

        objectName: item && item.identifier ? item.identifier : ""
        text: item ? item.title : ""
        padding: 0
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: Math.max(Size.primary, lines.implicitHeight)

        background: ShapeBox {
            radius: Radius.bottomBox
            fillColor: box.isPrimary ? Color.primary : "transparent"
            strokeColor: box.isPrimary ? Color.primary : Color.line2
            strokeWidth: Size.buttonStroke
        }
        containmentMask: ShapeMask {
            target: box
            radius: Radius.bottomBox
        }
        contentItem: Item {
            Column {
                id: lines
                anchors.centerIn: parent
                spacing: 0

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 3
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, Math.min(implicitWidth, box.availableWidth - 8
                                                                  - (glyph.visible ? glyph.width + 3 : 0)))
                        text: box.text
                        font: Type.glyphFont(15, Font.Bold)
                        color: box.foreground
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        fontSizeMode: Text.HorizontalFit
                        minimumPointSize: font.pointSize * 0.8
                    }
                    Symbol {
                        id: glyph
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !!(box.item && box.item.glyph)
                        name: visible ? box.item.glyph : ""
                        size: 13
                        color: box.foreground
                    }
                }
                StyledText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !!box.item && box.item.detail !== undefined && box.item.detail !== null
                    role: "caption"
                    text: visible ? box.item.detail : ""
                    color: box.isPrimary ? Color.onPrimary : Color.muted
                    opacity: box.isPrimary ? 0.75 : 1
                }
            }
        }
    }

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 10
        visible: root.implicitHeight > 0

        Repeater {
            model: root.ways
            delegate: Box {
                required property var modelData
                required property int index
                item: modelData
                onClicked: root.choose(modelData, index)
            }
        }
        Box {
            visible: !!root.primary
            item: root.primary
            isPrimary: true
            onClicked: root.choose(root.primary, -1)
        }
    }
}
