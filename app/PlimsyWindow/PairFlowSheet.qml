import QtQuick
import PlimsyStyle
import PlimsyWindow

// The pair-flow sheet over the working layout: the walk-through with its Close button, at
// least 640 x 600, over a dimmed window. Closing it, or the phone's first sync, ends the pair flow.
Item {
    id: sheet

    required property FirstOpenModel firstOpen

    objectName: "mac.pairFlow"
    visible: firstOpen.showsPairFlow

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
        // Clicks, hovers and wheels outside the sheet stay here rather than reaching the pages below.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => wheel.accepted = true
        }
    }

    Rectangle {
        id: frame
        objectName: "mac.pairFlow.sheet"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, Math.max(640, Math.min(760, parent.width * 0.6)))
        height: Math.min(parent.height - 40, Math.max(600, parent.height * 0.85))
        radius: 12
        color: Color.bg
        border.width: 1
        border.color: Color.line
        clip: true

        Loader {
            anchors.fill: parent
            anchors.margins: 1
            // Made anew each time the sheet opens, so its own state starts closed.
            active: sheet.visible
            sourceComponent: FirstOpenView {
                firstOpen: sheet.firstOpen
                closable: true
                onCloseRequested: sheet.firstOpen.closePairFlow()
            }
        }
    }

    Shortcut {
        sequence: "Escape"
        enabled: sheet.visible
        onActivated: sheet.firstOpen.closePairFlow()
    }
}
