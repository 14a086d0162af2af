import QtQuick
import PlimsyStyle

// An entry for adding something new: its title in a dashed gold chip.
ChipButtonStyle {
    property string title

    text: title
    tone: "dashed"
}
