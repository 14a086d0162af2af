import QtQuick
import PlimsyStyle

// The full-width second action: its title, shown as typed, in an outlined capsule.
SecondaryButtonStyle {
    property string title

    text: title
    layout: "full"
}
