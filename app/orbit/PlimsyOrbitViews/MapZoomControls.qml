import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// The map's zoom buttons: in, out and back to the whole map, in a column on the map, or side by
// side below it (`sideways`). Zoom in and zoom out are steppers: the window's press gate knows
// them by their identifiers and lets a quick second press through as one step more
// (app/PlimsyWindow/press_gate.cpp).
Grid {
    id: controls
    required property MapStage stage
    property bool sideways: false
    /// The column's size on the map, however the buttons stand now.
    readonly property real columnWidth: Math.max(zoomIn.implicitWidth, zoomOut.implicitWidth, zoomFit.implicitWidth)
                                        + 2 * padding
    readonly property real columnHeight: zoomIn.implicitHeight + zoomOut.implicitHeight + zoomFit.implicitHeight
                                         + 2 * spacing + 2 * padding
    /// The row's height below the map.
    readonly property real rowHeight: Math.max(zoomIn.implicitHeight, zoomOut.implicitHeight, zoomFit.implicitHeight)
                                      + 2 * padding

    columns: sideways ? 3 : 1
    horizontalItemAlignment: Grid.AlignHCenter
    padding: 8
    spacing: 4

    QuietButton {
        id: zoomIn
        objectName: "mac.orbit.map.zoomIn"
        Accessible.name: controls.stage.words.zoomInHelp
        help: controls.stage.words.zoomInHelp
        text: controls.stage.words.zoomIn
        enabled: controls.stage.canZoomIn
        onClicked: controls.stage.zoomBy(1.25)
    }
    QuietButton {
        id: zoomOut
        objectName: "mac.orbit.map.zoomOut"
        Accessible.name: controls.stage.words.zoomOutHelp
        help: controls.stage.words.zoomOutHelp
        text: controls.stage.words.zoomOut
        enabled: controls.stage.canZoomOut
        onClicked: controls.stage.zoomBy(0.8)
    }
    QuietButton {
        id: zoomFit
        objectName: "mac.orbit.map.zoomFit"
        Accessible.name: controls.stage.words.zoomFitHelp
        help: controls.stage.words.zoomFitHelp
        text: controls.stage.words.zoomFit
        enabled: !controls.stage.zoomIsFit
        onClicked: controls.stage.zoomToFit()
    }
}
