import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// A gold word in the link role (heavy when `bold`), centred in a frame at least 44 by 44 whose
// whole rectangle is the tap area.
FocusButton {
    id: control

    property bool bold: false
    readonly property color foreground: Color.gold
    readonly property font labelFont: Type.font("link", Plimsy.textScale, bold ? Font.ExtraBold : -1)

    padding: 0
    implicitWidth: Math.max(Size.tapTarget, implicitContentWidth)
    implicitHeight: Math.max(Size.tapTarget, implicitContentHeight)
    opacity: !enabled ? Size.disabledOpacity : (down ? 0.6 : 1)

    contentItem: Text {
        textFormat: Text.PlainText
        text: control.text
        font: control.labelFont
        color: control.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
