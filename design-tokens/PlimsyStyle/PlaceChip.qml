import QtQuick
import PlimsyStyle

// A place as a chip: a tag chip that always shows the pin and never the cross.
TagChip {
    pin: true
    removes: false
}
