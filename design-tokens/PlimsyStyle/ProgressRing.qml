import QtQuick
import PlimsyStyle

// A small ring that fills clockwise from twelve o'clock with `progress` (kept within 0 and 1 for
// drawing), 20 across inside a 24-point square. Accessibility reads the unclamped progress as a
// whole percentage, "150 percent".
Item {
    id: root

    property real progress: 0
    property color track: Color.alpha(Color.onPrimary, 0.18)
    /// "N percent", halves rounded away from zero; empty for a progress that is not a number.
    readonly property string percentText: {
        if (!isFinite(progress))
            return ""
        const percent = progress * 100
        const whole = Math.sign(percent) * Math.round(Math.abs(percent))
        return qsTr("%1 percent").arg(whole === 0 ? 0 : whole)
    }

    implicitWidth: Size.progressRing
    implicitHeight: Size.progressRing
    Accessible.role: Accessible.ProgressBar
    Accessible.name: percentText

    ProgressArc {
        objectName: "arc"
        anchors.centerIn: parent
        width: 20
        height: 20
        progress: isFinite(root.progress) ? Math.max(0, Math.min(root.progress, 1)) : 0
        trackColor: root.track
        arcColor: Color.primary
        lineWidth: 4
    }
}
