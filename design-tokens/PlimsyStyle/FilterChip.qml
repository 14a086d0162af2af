import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// A filter with its current value: shows the value (pink) when there is one, else the label.
// Accessibility reads "label: value", or the label alone.
FocusButton {
    id: control

    property string label
    /// Optional: absent (undefined or null) means no value; an empty text is a value.
    property var value
    readonly property bool hasValue: value !== undefined && value !== null

    padding: 0
    implicitWidth: chipLabel.implicitWidth
    implicitHeight: chipLabel.implicitHeight
    text: hasValue ? label + ": " + value : label
    Accessible.name: text

    contentItem: FilterChipLabel {
        id: chipLabel
        text: control.hasValue ? control.value : control.label
        on: control.hasValue
    }
}
