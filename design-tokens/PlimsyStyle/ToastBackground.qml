import QtQuick
import PlimsyStyle

// The ground of a toast for any view: a toast-coloured capsule with a 1-point toastLine outline
// inside its edge. Fill the view with it, behind the content.
ShapeBox {
    radius: Radius.pill
    fillColor: Color.toast
    strokeColor: Color.toastLine
    strokeWidth: 1
}
