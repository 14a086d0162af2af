import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText

// A text field of the LinkedIn page on the page's surface, its outline gold while it has the
// keyboard focus; the text follows the window's text zoom.
Controls.TextField {
    id: field
    Accessible.name: placeholderText
    font: MacFont.font("callout", Plimsy.textScale)
    color: Color.text
    placeholderTextColor: Color.muted
    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5
    background: ShapeBox {
        radius: 6
        fillColor: Color.surface
        strokeColor: field.activeFocus ? Color.gold : Color.line2
        strokeWidth: 1
    }
}
