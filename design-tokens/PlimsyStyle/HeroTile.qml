import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import PlimsyStyle

// The large tile of a round: eyebrow, serif title, count and a go pill on the kind's gradient,
// with the glyph at the top-trailing corner; at least 170 high.
FocusButton {
    id: control

    property string kind: "city"
    property string eyebrow
    property string title
    property string count
    property string go
    property string glyph

    text: title
    padding: 16
    Layout.fillWidth: true
    implicitWidth: 300
    implicitHeight: Math.max(Size.heroMinHeight, implicitContentHeight + topPadding + bottomPadding)

    background: ShapeBox {
        radius: Radius.hero
        gradientFrom: Color.kind2(control.kind)
        gradientTo: Color.kind(control.kind)

        Symbol {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.top: parent.top
            anchors.topMargin: 14
            name: control.glyph
            size: 26
            color: Color.onPrimary
        }
    }
    containmentMask: ShapeMask {
        target: control
        radius: Radius.hero
    }
    contentItem: ColumnLayout {
        spacing: 0

        StyledText {
            role: "sectionHeader"
            text: control.eyebrow
            color: Color.onPrimary
            opacity: 0.75
        }
        StyledText {
            Layout.topMargin: 8
            Layout.fillWidth: true
            role: "hero"
            text: control.title
            color: Color.onPrimary
            wrapMode: Text.Wrap
        }
        StyledText {
            Layout.topMargin: 4
            role: "body"
            text: control.count
            color: Color.onPrimary
            opacity: 0.8
        }
        Item {
            Layout.topMargin: 14
            implicitWidth: goLabel.implicitWidth + 44
            implicitHeight: goLabel.implicitHeight + 22

            ShapeBox {
                anchors.fill: parent
                radius: Radius.pill
                fillColor: Color.tilePill
            }
            StyledText {
                id: goLabel
                anchors.centerIn: parent
                role: "bodyLarge"
                weight: Font.Bold
                text: control.go
                color: Color.onTilePill
            }
        }
        Item { Layout.fillHeight: true }
    }
}
