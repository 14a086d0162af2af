import QtQuick
import PlimsyStyle
import PlimsyText

// A text field of the LinkedIn page: the style's field, its text following the window's text zoom.
TextBox {
    Accessible.name: placeholderText
    font: MacFont.font("callout", Plimsy.textScale)
}
