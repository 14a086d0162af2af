import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyOrbitViews

// The Orbit page's map block: the hint line, the map stage and the legend in one rounded card.
// It keeps the zoom, the focused person and the map's keys; the stage draws the rest. The block
// takes the keys itself whenever it is given them (by Tab, shown again, a drop): a plain item,
// not a focus scope, which would hand them on to the control inside that had them last (the
// tray's person, a zoom button). Keys unused there still come here.
Item {
    id: view
    /// The orbit page model.
    required property MacOrbitModel page
    /// The window's kept pane widths (a PaneState), or null: the side list keeps its fitted width.
    property var panes: null
    /// The part of the view in sight, in its own points: below what the page has scrolled away
    /// over its top, above what the page draws over its foot (the toast and the placing dock).
    /// The zoom buttons keep to it.
    property real sightTop: 0
    property real sightBottom: height
    readonly property alias stage: mapStage
    /// False while the view is kept, out of the window, as People or another page shows: the
    /// stage lays nothing out meanwhile. Shown again, it catches up at once and starts as a view
    /// made anew does, with the keys.
    property bool shown: true
    onShownChanged: {
        mapStage.held = !shown
        if (shown) ViewKeys.take(view)
    }
    /// The window's text size, as this item sees it.
    readonly property real textScale: Plimsy.textScale
    /// The least height at which the rings, their names, the side list and the zoom buttons fit:
    /// the page scrolls rather than give the map less.
    readonly property real minimumHeight: area.y + minimumAreaHeight + 8 + legend.height + 8
    /// The zoom buttons' row below the legend, while the map has no room for their column: the
    /// page gives the block this much more than its height.
    readonly property real shelfRoom: stageView.zoomOnShelf ? stageView.zoomShelfRoom : 0
    // Grows with the text, whose ring and Type names take room from the rings, so that at the
    // largest size the map keeps faces large enough to see and to drag; never taller than the
    // width beside the side list leaves the rings and the Type names either side of them.
    readonly property real minimumAreaHeight:
        (mapStage.layoutRevision,
         Math.round(Math.max(320, Math.min(320 * Plimsy.textScale, 0.75 * (width - mapStage.trayWidthFor(width))))))

    objectName: "mac.orbit.map"
    Accessible.role: Accessible.Pane
    Accessible.name: "Map"
    focus: true
    // A Tab stop of its own, ringed while it has the keys: its keys (the zoom, the ring and pull
    // of the focused person, Escape) act only then.
    activeFocusOnTab: true

    MapStage {
        id: mapStage
        page: view.page
        // At the view's text size: the stage, not an item, has none of its own.
        nameFont: MacFont.font("callout", view.textScale, 0, -1)
        sideFont: MacFont.font("callout", view.textScale, 0, Font.ExtraBold)
        // The count markers' counts: their circles grow to hold them.
        countFont: MacFont.font("caption", view.textScale, 0, Font.ExtraBold)
        keptWidth: view.panes && view.panes.kept.mapList !== undefined ? view.panes.kept.mapList : -1
        // The area's size comes from the map's canvas, which covers it, once per frame.
        onFocusWanted: view.forceActiveFocus()
    }

    // Made ahead out of sight, the map leaves the keys where they are.
    Component.onCompleted: if (visible) ViewKeys.take(view)

    Keys.onPressed: event => {
        const command = (event.modifiers & Qt.ControlModifier) !== 0
        event.accepted = mapStage.key(event.text, command, event.key === Qt.Key_Escape)
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Color.surface
        clip: true

        OrbitText {
            id: hint
            objectName: "mac.orbit.map.hint"
            x: 12
            y: 8
            width: parent.width - 24
            style: "caption"
            weight: Font.DemiBold
            text: mapStage.hint
        }

        Item {
            id: area
            y: hint.y + hint.height + 8
            width: parent.width
            height: legend.y - 8 - y
            MapStageView {
                id: stageView
                anchors.fill: parent
                zoomShelf: shelf
                stage: mapStage
                page: view.page
                panes: view.panes
                sightTop: view.sightTop - area.y
                sightBottom: view.sightBottom - area.y
            }
        }

        OrbitText {
            id: legend
            x: 12
            y: parent.height - height - 8 - view.shelfRoom
            width: parent.width - 24
            style: "caption"
            color: Color.muted
            wraps: true
            text: mapStage.legend
        }
        // Where the zoom buttons stand, side by side at the block's foot, while the map has no
        // room for them clear of its names and markers (a small map at the largest text).
        Item {
            id: shelf
            x: parent.width - width - 4
            y: parent.height - height
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    FocusRing {
        control: view
        // The block itself, not a control inside it (the tray's, the zoom buttons), which rings itself.
        shown: view.activeFocus
        controlRadius: 12
    }
}
