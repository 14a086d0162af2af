import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import PlimsyStyle

// The outlined capsule of a second action. Layout "full": as the primary style's full layout with
// a `line2` outline inside the edge and no fill. Layout "hug" (`compact` makes no difference):
// body bold text, 8 points of side padding, the outline centred on the capsule's edge.
FocusButton {
    id: control

    /// "full" or "hug".
    property string layout: "full"
    /// Accepted for symmetry with the primary style; it changes nothing here.
    property bool compact: false
    readonly property color foreground: Color.text
    readonly property font labelFont: full ? Type.font("button", Plimsy.textScale) : Type.systemFont("body", Font.Bold)
    readonly property bool full: layout === "full"

    Layout.fillWidth: full
    leftPadding: full ? 16 : 8
    rightPadding: leftPadding
    topPadding: 0
    bottomPadding: 0
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: full ? Math.max(Size.primary, implicitContentHeight) : implicitContentHeight
    opacity: !enabled ? Size.disabledOpacity : (down ? 0.7 : 1)

    contentItem: Text {
        textFormat: Text.PlainText
        text: control.text
        font: control.labelFont
        color: control.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Item {
        ShapeBox {
            anchors.fill: parent
            anchors.margins: control.full ? 0 : -Size.buttonStroke / 2
            radius: Radius.pill
            strokeColor: Color.line2
            strokeWidth: Size.buttonStroke
        }
    }
    containmentMask: ShapeMask {
        target: control
        radius: Radius.pill
    }
}
