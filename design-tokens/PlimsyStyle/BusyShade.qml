import QtQuick
import PlimsyStyle

// Laid over a button while the act it started runs: the button shows through, dimmed. It takes
// no presses: the window's press gate holds them.
Item {
    id: shade
    required property Item control

    anchors.fill: control
    visible: control.busy
    z: 1

    Rectangle {
        anchors.fill: parent
        radius: Math.min(8, height / 2)
        color: Color.surface
        opacity: 0.55
    }
}
