import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle

// The style's one text field: a rounded box on the window's dark surface, the text, its hint and
// the selection in the style's colours, the outline gold while the field has the keyboard focus.
// Every text field of the application is one of these; the caller sets its font and hint, and the
// box grows with the font at every text size.
Controls.TextField {
    id: field
    font: Type.zoomedSystemFont("callout", Plimsy.textScale)
    color: Color.text
    placeholderTextColor: Color.muted
    selectionColor: Color.primary
    selectedTextColor: Color.onPrimary
    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5
    background: Rectangle {
        implicitWidth: 120
        radius: 6
        color: Color.surface2
        border.width: 1
        border.color: field.activeFocus ? Color.gold : Color.line2
    }
}
