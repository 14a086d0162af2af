import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// The push buttons of the desktop pages, in five looks on a rounded rectangle of radius 8:
// "pink" and "gold" (filled; the fill dims to 80 percent while pressed), "quiet" (surface2,
// raise while pressed, line2 outline), "pinkOutline" and "goldOutline" (clear, surface2 while
// pressed). A disabled button keeps its look at 40 percent opacity.
FocusButton {
    id: control

    /// "pink", "gold", "quiet", "pinkOutline" or "goldOutline".
    property string look: "pink"
    /// Smaller text and insets; for "pink" and "gold" only.
    property bool small: false
    readonly property bool filled: look === "pink" || look === "gold"
    readonly property color foreground: look === "quiet" || look === "goldOutline" ? Color.text
                                        : look === "pinkOutline" ? Color.primary : Color.onPrimary
    /// The page text style of the label: body (13 points at text zoom 1) or callout (12 points),
    /// semibold, or callout medium for "quiet"; it follows the window's text zoom
    /// (`Plimsy.textScale`), so the button grows with the text around it.
    property font labelFont: Type.zoomedSystemFont(filled && !small ? "body" : "callout", Plimsy.textScale,
                                                   look === "quiet" ? Font.Medium : Font.DemiBold)

    leftPadding: look === "goldOutline" ? 8 : (filled && !small ? 16 : 12)
    rightPadding: leftPadding
    topPadding: look === "goldOutline" ? 2 : (filled && !small ? 8 : 4)
    bottomPadding: topPadding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    opacity: enabled ? 1 : Size.disabledOpacity

    contentItem: Text {
        textFormat: Text.PlainText
        text: control.text
        font: control.labelFont
        color: control.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: ShapeBox {
        radius: 8
        fillColor: {
            switch (control.look) {
            case "pink": return Color.alpha(Color.primary, control.down ? 0.8 : 1)
            case "gold": return Color.alpha(Color.gold, control.down ? 0.8 : 1)
            case "quiet": return control.down ? Color.raise : Color.surface2
            default: return control.down ? Color.surface2 : "transparent"
            }
        }
        strokeWidth: control.filled ? 0 : 1
        strokeColor: control.look === "quiet" ? Color.line2 : control.look === "pinkOutline" ? Color.primary : Color.gold
    }
}
