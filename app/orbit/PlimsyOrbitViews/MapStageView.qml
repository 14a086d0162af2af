pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyOrbitViews

// The map's interactive surface: the drawn map, the labels, the focused face, the drag ghost,
// the hover card, the list of unplaced people or the open cell's panel, the side list's divider
// and the zoom buttons. Pointer, wheel and pinch go to the stage as view points.
Item {
    id: root
    required property MapStage stage
    required property MacOrbitModel page
    property var panes: null
    /// The part of the stage in sight, in its own points: below what the page has scrolled away
    /// over its top, above what the page draws over its foot (the toast and the placing dock).
    property real sightTop: 0
    property real sightBottom: height
    readonly property real zs: stage.zoomScale
    readonly property real zx: stage.zoomX
    readonly property real zy: stage.zoomY
    function viewX(mx) { return mx * zs + zx }
    function viewY(my) { return my * zs + zy }

    objectName: "mac.orbit.map.stage"
    clip: true
    Accessible.role: Accessible.Graphic
    Accessible.name: stage.accessibleName

    MapCanvas {
        id: canvas
        objectName: "mac.orbit.map.canvas"
        anchors.fill: parent
        stage: root.stage
    }

    MouseArea {
        id: pointer
        property real startX: 0
        property real startY: 0
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        // A drag on the map places; it never scrolls the page the map is on.
        preventStealing: true
        onPressed: mouse => {
            startX = mouse.x
            startY = mouse.y
            root.stage.dragChanged(mouse.x, mouse.y, startX, startY)
        }
        onPositionChanged: mouse => {
            if (pressed) root.stage.dragChanged(mouse.x, mouse.y, startX, startY)
            else root.stage.hoverAt(mouse.x, mouse.y)
        }
        onReleased: mouse => root.stage.dragEnded(mouse.x, mouse.y, (mouse.modifiers & Qt.ControlModifier) !== 0)
        onCanceled: root.stage.cancelPress()
        onExited: root.stage.hoverLeft()
        onWheel: wheel => {
            const pixels = wheel.pixelDelta.x !== 0 || wheel.pixelDelta.y !== 0
            const dx = pixels ? wheel.pixelDelta.x : wheel.angleDelta.x / 8
            const dy = pixels ? wheel.pixelDelta.y : wheel.angleDelta.y / 8
            wheel.accepted = root.stage.wheel(wheel.x, wheel.y, dx, dy)
        }
    }
    PinchHandler {
        target: null
        onActiveScaleChanged: if (active) root.stage.pinchChanged(activeScale, centroid.pressPosition.x, centroid.pressPosition.y)
        onActiveChanged: if (!active) root.stage.pinchEnded()
    }

    // Whether `area` meets a shown ring or Type name or "You".
    function runsIntoANameAt(area) {
        const meets = other => area.x < other.x + other.width && other.x < area.x + area.width
                               && area.y < other.y + other.height && other.y < area.y + area.height
        if (meets(Qt.rect(you.x, you.y, you.width, you.height))) return true
        for (const names of [ringNames, typeNames])
            for (let index = 0; index < names.count; ++index) {
                const name = names.itemAt(index)
                if (name && name.visible && meets(name.wordsRect)) return true
            }
        return false
    }

    // Labels.
    Item {
        anchors.fill: parent
        enabled: false
        Repeater {
            id: ringNames
            model: root.stage.ringLabels
            Rectangle {
                id: ringName
                required property int index
                required property var modelData
                readonly property rect wordsRect: Qt.rect(x, y, width, height)
                // At the larger text sizes the rings lie closer than a label is tall: a label
                // that would run into "You" or one drawn before it is left out.
                visible: {
                    if (Math.abs(you.x + you.width / 2 - (x + width / 2)) < (you.width + width) / 2
                            && Math.abs(you.y + you.height / 2 - (y + height / 2)) < (you.height + height) / 2)
                        return false
                    for (let before = 0; before < index; ++before) {
                        const other = ringNames.itemAt(before)
                        if (other && other.visible && Math.abs(other.x + other.width / 2 - (x + width / 2)) < (other.width + width) / 2 + 2
                                && Math.abs(other.y + other.height / 2 - (y + height / 2)) < (other.height + height) / 2 + 2)
                            return false
                    }
                    return true
                }
                objectName: "mac.orbit.map.ringName"
                Accessible.name: ringName.modelData.text
                x: root.viewX(ringName.modelData.x) - width / 2
                y: root.viewY(ringName.modelData.y) - height / 2
                width: ringWord.implicitWidth + 8
                height: ringWord.implicitHeight
                radius: height / 2
                color: Color.surface
                OrbitText {
                    id: ringWord
                    anchors.centerIn: parent
                    style: "caption"
                    weight: Font.DemiBold
                    color: Color.muted
                    text: ringName.modelData.text
                }
            }
        }
        Repeater {
            id: typeNames
            model: root.stage.typeLabels
            Item {
                id: typeName
                required property var modelData
                readonly property rect wordsRect: Qt.rect(x + typeWord.x, y + typeWord.y, typeWord.width, typeWord.height)
                width: root.stage.typeLabelWidth
                height: typeWord.implicitHeight
                x: root.viewX(modelData.x) + modelData.side * width / 2 - width / 2
                y: root.viewY(modelData.y) - height / 2
                OrbitText {
                    id: typeWord
                    objectName: "mac.orbit.map.typeName"
                    anchors.verticalCenter: parent.verticalCenter
                    x: typeName.modelData.side < 0 ? parent.width - implicitWidth
                       : typeName.modelData.side > 0 ? 0 : (parent.width - implicitWidth) / 2
                    style: "callout"
                    weight: Font.ExtraBold
                    color: typeName.modelData.color
                    opacity: typeName.modelData.opacity
                    text: typeName.modelData.text
                }
            }
        }
        // Written within the centre disc: smaller than the callout size when the disc is (a small
        // map at the larger text sizes).
        OrbitText {
            id: you
            x: root.viewX(root.stage.centreX) - width / 2
            y: root.viewY(root.stage.centreY) - height / 2
            width: Math.min(implicitWidth, 1.6 * root.stage.youRadius * root.zs)
            height: Math.min(implicitHeight, 1.6 * root.stage.youRadius * root.zs)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit
            minimumPointSize: 4
            minimumPixelSize: 4
            style: "callout"
            weight: Font.ExtraBold
            color: Color.onPrimary
            text: root.stage.words.you
        }
        OrbitText {
            objectName: "mac.orbit.map.empty"
            // Left out where it would run into a ring's or a Type's name or "You" (a small map at
            // the larger text sizes), as a ring name is.
            visible: root.stage.mapEmpty && !root.page.filterInUse && !root.runsIntoANameAt(Qt.rect(x, y, width, height))
            x: root.viewX(root.stage.centreX) - width / 2
            y: root.viewY(root.stage.centreY + root.stage.secondRadius) - height / 2
            style: "callout"
            color: Color.muted
            text: root.stage.words.noneOnMap
        }
    }

    // The focused face with its pull arcs and the hovered edge's word.
    Item {
        objectName: "mac.orbit.map.placed"
        Accessible.name: root.stage.markName
        enabled: false
        visible: root.stage.markShown
        readonly property real side: root.stage.focusSize * root.zs
        x: root.viewX(root.stage.markX)
        y: root.viewY(root.stage.markY)
        FaceView {
            x: -width / 2
            y: -height / 2
            width: parent.side
            height: parent.side
            size: parent.side
            page: root.page
            row: root.stage.placedRow
            tint: root.stage.markTint
        }
        Rectangle {
            x: -width / 2
            y: -height / 2
            width: parent.side
            height: parent.side
            radius: width / 2
            color: "transparent"
            border.width: 1.4
            border.color: Color.text
        }
        PullArcsPaint {
            x: -width / 2
            y: -height / 2
            width: parent.side + 16
            height: parent.side + 16
            face: parent.side
            stage: root.stage
        }
        Rectangle {
            visible: root.stage.edgeWord.length > 0
            width: edgeWords.implicitWidth + 16
            height: edgeWords.implicitHeight + 4
            x: -width / 2
            y: -parent.side / 2 - 16 - height / 2
            radius: height / 2
            color: Color.toast
            OrbitText {
                id: edgeWords
                anchors.centerIn: parent
                style: "caption"
                weight: Font.DemiBold
                text: root.stage.edgeWord
            }
        }
    }

    // The stage's size only while a face is pressed: at rest it has no picture at all, so showing
    // the map does not make, clear and copy a stage-sized one that stays empty.
    DragGhostPaint {
        readonly property bool pressed: root.stage.pressRow.length > 0 || root.stage.dragging
        objectName: "mac.orbit.map.ghost"
        Accessible.ignored: true
        width: pressed ? root.width : 0
        height: pressed ? root.height : 0
        enabled: false
        visible: root.stage.dragging
        stage: root.stage
        font: MacFont.font("caption", Plimsy.textScale, 0, Font.ExtraBold)
    }

    // The hover card.
    Rectangle {
        objectName: "mac.orbit.map.hover"
        Accessible.ignored: true
        enabled: false
        visible: root.stage.cardShown
        width: cardWords.implicitWidth + 16
        height: cardWords.implicitHeight + 8
        x: root.stage.cardX - width / 2
        y: root.stage.cardY - height / 2
        radius: 8
        color: Color.toast
        border.width: 1
        border.color: Color.toastLine
        Column {
            id: cardWords
            x: 8
            y: 4
            OrbitText { style: "callout"; weight: Font.DemiBold; text: root.stage.cardTitle }
            OrbitText { style: "caption"; color: Color.muted; text: root.stage.cardDetail }
        }
    }

    // With a filter hiding everyone: clear it, one second-ring radius below the centre.
    MapEmptyClear {
        visible: root.stage.mapEmpty && root.page.filterInUse
        page: root.page
        stage: root.stage
        x: root.viewX(root.stage.centreX) - width / 2
        y: root.viewY(root.stage.centreY + root.stage.secondRadius) - height / 2
    }

    MapTray {
        // Under an open cell's panel the list is out of sight, and out of the keys' reach.
        visible: !root.stage.cellOpen
        width: root.stage.trayWidth
        height: parent.height
        stage: root.stage
        page: root.page
    }

    // Over the side list, wider than it where the list is narrow (a small map at the larger text
    // sizes): its title's words and its dock's buttons stay whole.
    MapCellPanel {
        id: cellPanel
        visible: root.stage.cellOpen
        width: Math.max(root.stage.trayWidth, Math.min(0.6 * root.width, Math.round(200 * Math.max(1, Plimsy.textScale))))
        height: parent.height
        page: root.page
        // Closed with the keys in it (Escape, ✕), the cell gives them back to the map it was
        // opened on before it goes, so they never fall to what is left around it.
        onClose: {
            if (holdsTheKeys()) root.stage.focusWanted()
            root.stage.closeCell()
        }
        // Whether the keys are on one of the panel's stops (the panel is no focus scope: its own
        // activeFocus says nothing of them).
        function holdsTheKeys(): bool {
            for (let at = cellPanel.Window.activeFocusItem; at; at = at.parent)
                if (at === cellPanel) return true
            return false
        }
    }

    // The side list's divider: drag to resize, double-click to fit the names again.
    Item {
        objectName: "mac.pane.mapList"
        Accessible.role: Accessible.Separator
        Accessible.name: root.stage.words.paneHelpList
        HelpTip { shows: dividerHover.hovered; text: root.stage.words.paneHelpList }
        HoverHandler { id: dividerHover }
        visible: root.panes !== null
        x: root.stage.trayWidth - 4
        width: 8
        height: parent.height
        MouseArea {
            property real startWidth: 0
            property real startX: 0
            anchors.fill: parent
            cursorShape: Qt.SplitHCursor
            preventStealing: true
            onPressed: mouse => {
                startWidth = root.stage.trayWidth
                startX = mapToGlobal(mouse.x, mouse.y).x
            }
            onPositionChanged: mouse => {
                if (!pressed) return
                const dx = mapToGlobal(mouse.x, mouse.y).x - startX
                root.panes.setWidth("mapList", root.panes.dragged("mapList", startWidth, dx))
            }
            onReleased: root.panes.save()
            onDoubleClicked: root.panes.saveResetting("mapList")
        }
    }

    // Where the zoom buttons stand, in a column `across` wide and `tall` high (with `padding`
    // inside its edges) at the stage's right: at the foot of the part of the stage in sight, else
    // the lowest place in that part, above or below a Type name or a count marker, where the
    // buttons meet none; where that part has no such place (the dock drawn over most of the map),
    // the free place nearest it, to which the page scrolls. Null where the stage has no free place
    // at all (a small map at the largest text, a cell open beside it): the map's block then shows
    // the buttons below the map.
    function zoomButtonsY(across, tall, padding) {
        const top = Math.max(0, Math.min(sightTop, height - tall))
        const foot = Math.max(top, Math.min(sightBottom, height) - tall)
        const left = width - across + padding
        const right = width - padding
        // Where the names and markers stand on the whole map: the buttons keep their place as the
        // map is zoomed and panned under them.
        const taken = []
        for (let index = 0; index < typeNames.count; ++index) {
            const name = typeNames.itemAt(index)
            if (!name || !name.visible) continue
            const words = name.wordsRect
            taken.push(Qt.rect(words.x - name.modelData.x * (zs - 1) - zx, words.y - name.modelData.y * (zs - 1) - zy,
                               words.width, words.height))
        }
        for (const box of root.stage.markerBoxes) taken.push(box)
        const meets = y => taken.some(box => left < box.x + box.width && box.x < right
                                      && y + padding < box.y + box.height + 4 && box.y - 4 < y + tall - padding)
        const places = [foot, 0, height - tall]
        for (const box of taken)
            places.push(box.y - 4 - tall + padding, box.y + box.height + 4 - padding)
        const free = places.filter(y => y >= 0 && y <= height - tall && !meets(y))
        const inSight = free.filter(y => y >= top && y <= foot)
        if (inSight.length > 0) return Math.max(...inSight)
        // None in sight: the free place nearest it, which the page scrolls to.
        if (free.length > 0) return free.reduce((best, y) => Math.abs(y - foot) < Math.abs(best - foot) ? y : best)
        return null
    }

    /// Where the map's block puts the zoom buttons while the stage has no room for them: set by
    /// the block; null keeps them on the stage, wherever they fit best.
    property Item zoomShelf: null
    /// The room the buttons take below the map when they stand on the shelf: their row, and 4
    /// between it and what stands above. The page adds it to the map's block, so the stage keeps
    /// its size (and the room it has for them) whichever place they take.
    readonly property real zoomShelfRoom: zoom.rowHeight + 4
    /// Where the zoom buttons' column stands on the stage; null while the stage has no room for
    /// it clear of the names and markers.
    readonly property var zoomColumnAt: Recompute.on([stage.layoutRevision, zs, zx, zy],
                                         zoomButtonsY(zoom.columnWidth, zoom.columnHeight, zoom.padding))
    /// Whether the buttons stand on the block's shelf: decided once the place above has been
    /// found.
    property bool zoomOnShelf: false
    onZoomColumnAtChanged: Qt.callLater(placeZoomButtons)
    onZoomShelfChanged: Qt.callLater(placeZoomButtons)
    function placeZoomButtons() {
        // Decided on a map laid out in its place, not on one still being sized.
        if (width <= 0 || height <= 0) return
        zoomOnShelf = zoomShelf !== null && !stage.mapEmpty && zoomColumnAt === null
    }

    MapZoomControls {
        id: zoom
        parent: root.zoomOnShelf ? root.zoomShelf : root
        sideways: root.zoomOnShelf
        x: root.zoomOnShelf ? 0 : root.width - width
        y: root.zoomOnShelf ? 0
           : root.zoomColumnAt === null ? Math.max(0, Math.min(root.sightBottom, root.height) - height)
           : root.zoomColumnAt
        stage: root.stage
    }
}
