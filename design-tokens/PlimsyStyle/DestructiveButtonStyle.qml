import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import PlimsyStyle

// The warning look. With `confirm`: the full width, at least 54 high, a warn outline inside the
// capsule's edge and no fill, hits following the capsule. Without: a bare warn label in the
// bodyLarge role at least 44 high, the whole frame tappable.
FocusButton {
    id: control

    property bool confirm: false
    readonly property color foreground: Color.warn
    readonly property font labelFont: Type.font(confirm ? "button" : "bodyLarge", Plimsy.textScale)

    Layout.fillWidth: confirm
    padding: 0
    implicitWidth: implicitContentWidth
    implicitHeight: Math.max(confirm ? Size.primary : Size.tapTarget, implicitContentHeight)
    opacity: !enabled ? Size.disabledOpacity : (down ? 0.6 : 1)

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
        visible: control.confirm
        radius: Radius.pill
        strokeColor: Color.warn
        strokeWidth: Size.buttonStroke
    }
    containmentMask: ShapeMask {
        target: control
        radius: control.confirm ? Radius.pill : 0
    }
}
