import QtQuick
import PlimsyStyle

// The small "go on" arrow at the end of a row. Decorative.
Symbol {
    name: "chevron.right"
    size: 13
    color: Color.dim
}
