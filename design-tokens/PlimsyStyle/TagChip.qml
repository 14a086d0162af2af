import QtQuick
import PlimsyStyle

// A tag (or, with `pin`, a place) as a chip: the optional pin, "name (count)", and an optional
// cross; pink and announced as selected when picked, outlined otherwise.
ChipButtonStyle {
    id: control

    property string name
    /// Optional whole number; absent (undefined or null) shows the name alone, 0 shows "(0)".
    property var count
    property bool picked: false
    property bool pin: false
    property bool removes: false

    /// "Paris" without a count, "Paris (3)" with one.
    function label(name, count) {
        return count === undefined || count === null ? name : name + " (" + count + ")"
    }

    text: label(name, count)
    tone: picked ? "picked" : "bordered"
    /// Selectable to a screen reader, read when asked rather than set as the item is made (a state
    /// set then, before the name, is heard as a change of a nameless object).
    readonly property bool accessibleSelectable: true
    Accessible.selected: picked

    contentItem: Row {
        spacing: 6
        Symbol {
            objectName: "pin"
            anchors.verticalCenter: parent.verticalCenter
            visible: control.pin
            name: "mappin"
            size: 12
            color: control.foreground
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.labelFont
            color: control.foreground
            maximumLineCount: 1
        }
        Symbol {
            objectName: "cross"
            anchors.verticalCenter: parent.verticalCenter
            visible: control.removes
            name: "xmark"
            size: 12
            color: control.foreground
        }
    }
}
