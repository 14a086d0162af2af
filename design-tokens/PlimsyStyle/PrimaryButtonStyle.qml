import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import PlimsyStyle

// The filled pink capsule of a main action. Layout "full" spans the width it is given (it fills
// a layout's row) at least 54 high; layout "hug" is as wide as its label, with smaller text when
// `compact`. Pointer hits follow the capsule.
FocusButton {
    id: control

    /// "full" or "hug".
    property string layout: "full"
    /// With the hug layout: subheadline instead of body text and 14 points of side padding.
    property bool compact: false
    /// The label colour and font the style gives; a custom content item reads them.
    readonly property color foreground: Color.onPrimary
    readonly property font labelFont: full ? Type.font("button", Plimsy.textScale)
                                           : Type.systemFont(compact ? "subheadline" : "body", Font.Bold)
    readonly property bool full: layout === "full"

    Layout.fillWidth: full
    leftPadding: full ? 16 : (compact ? 14 : 12)
    rightPadding: leftPadding
    topPadding: 0
    bottomPadding: 0
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: full ? Math.max(Size.primary, implicitContentHeight) : implicitContentHeight
    opacity: !enabled ? Size.disabledOpacity : (down ? 0.8 : 1)

    contentItem: Text {
        textFormat: Text.PlainText
        text: control.text
        font: control.labelFont
        color: control.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: ShapeBox {
        radius: Radius.pill
        fillColor: Color.primary
    }
    containmentMask: ShapeMask {
        target: control
        radius: Radius.pill
    }
}
