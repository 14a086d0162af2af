import QtQuick
import PlimsyStyle

// A small turning ring that says work is under way.
Item {
    id: spinner
    implicitWidth: 16
    implicitHeight: 16
    Accessible.role: Accessible.Animation
    Accessible.name: "Working"

    ProgressArc {
        anchors.fill: parent
        progress: 0.3
        lineWidth: 2
        arcColor: Color.muted
        trackColor: Color.line
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}
