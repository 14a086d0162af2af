import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// An outlined or filled pill in a chip tone: a capsule at least 34 high, centred in a tap area at
// least 44 high whose whole rectangle presses the chip.
FocusButton {
    id: control

    /// "tinted", "bordered", "picked", "gold", "dashed" or "dashedQuiet".
    property string tone: "bordered"
    /// The colour of a "tinted" tone.
    property color tint: Color.text
    readonly property color foreground: ChipTone.foreground(tone, tint)
    readonly property font labelFont: Type.font("chip", Plimsy.textScale)
    readonly property real capsuleHeight: Math.max(Size.chip, implicitContentHeight)

    leftPadding: 14
    rightPadding: 14
    topPadding: 0
    bottomPadding: 0
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(Size.tapTarget, capsuleHeight)
    opacity: !enabled ? Size.disabledOpacity : (down ? 0.7 : 1)

    contentItem: Text {
        textFormat: Text.PlainText
        text: control.text
        font: control.labelFont
        color: control.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    background: Item {
        ChipCapsule {
            objectName: "capsule"
            width: parent.width
            height: control.capsuleHeight
            anchors.verticalCenter: parent.verticalCenter
            tone: control.tone
            tint: control.tint
        }
    }
}
