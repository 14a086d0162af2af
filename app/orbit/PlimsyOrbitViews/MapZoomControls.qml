import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// The map's zoom buttons: in, out and back to the whole map. Zoom in and zoom out are steppers:
// the window's press gate knows them by their identifiers and lets a quick second press through
// as one step more (app/PlimsyWindow/press_gate.cpp).
Column {
    id: controls
    required property MapStage stage

    padding: 8
    spacing: 4

    QuietButton {
        objectName: "mac.orbit.map.zoomIn"
        Accessible.name: controls.stage.words.zoomInHelp
        help: controls.stage.words.zoomInHelp
        anchors.horizontalCenter: parent.horizontalCenter
        text: controls.stage.words.zoomIn
        enabled: controls.stage.canZoomIn
        onClicked: controls.stage.zoomBy(1.25)
    }
    QuietButton {
        objectName: "mac.orbit.map.zoomOut"
        Accessible.name: controls.stage.words.zoomOutHelp
        help: controls.stage.words.zoomOutHelp
        anchors.horizontalCenter: parent.horizontalCenter
        text: controls.stage.words.zoomOut
        enabled: controls.stage.canZoomOut
        onClicked: controls.stage.zoomBy(0.8)
    }
    QuietButton {
        objectName: "mac.orbit.map.zoomFit"
        Accessible.name: controls.stage.words.zoomFitHelp
        help: controls.stage.words.zoomFitHelp
        anchors.horizontalCenter: parent.horizontalCenter
        text: controls.stage.words.zoomFit
        enabled: !controls.stage.zoomIsFit
        onClicked: controls.stage.zoomToFit()
    }
}
