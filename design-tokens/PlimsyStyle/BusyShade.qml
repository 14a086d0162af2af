import QtQuick
import PlimsyStyle

// Laid over a button while the act it started runs: the button shows through, darkened, inside
// a light outline, so that a quiet button on a dark card looks busy as plainly as a filled one.
// It takes no presses: the window's press gate holds them.
Item {
    id: shade
    required property FocusButton control

    anchors.fill: control
    visible: control.busy
    z: 1

    Rectangle {
        anchors.fill: parent
        radius: Math.min(8, height / 2)
        color: Color.alpha(Color.bg, 0.6)
        border.width: 1.5
        border.color: Color.muted
    }
}
