import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText

// A text field of the review sheets: rounded border, the page's callout text at the window's zoom,
// growing with its text when `grows`.
Controls.TextArea {
    id: field
    property bool grows: false
    signal submitted()

    font: MacFont.font("callout", Plimsy.textScale, 0, -1)
    color: Color.text
    placeholderTextColor: Color.dim
    wrapMode: grows ? TextEdit.Wrap : TextEdit.NoWrap
    padding: 6
    Accessible.role: Accessible.EditableText
    Accessible.name: placeholderText
    Keys.onReturnPressed: (event) => { if (!grows || !(event.modifiers & Qt.ShiftModifier)) { field.submitted(); event.accepted = true } else event.accepted = false }
    Keys.onEnterPressed: field.submitted()
    // Tab and Shift+Tab move on, as in a form, rather than typing a tab character.
    Keys.onTabPressed: (event) => {
        field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        event.accepted = true
    }
    Keys.onBacktabPressed: (event) => {
        field.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        event.accepted = true
    }
    background: ShapeBox {
        radius: 6
        fillColor: Color.surface
        strokeColor: field.activeFocus ? Color.primary : Color.line2
        strokeWidth: 1
    }
}
