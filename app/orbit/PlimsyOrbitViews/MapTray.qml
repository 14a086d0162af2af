import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews

// The unplaced people of the map at its left: a header and one row per person. A row is a
// click (their card) or the start of a drag onto a cell. The list scrolls by wheel and scroll
// bar only, so pressing and dragging a row always places.
Rectangle {
    id: tray
    required property MapStage stage
    required property MacOrbitModel page

    color: Color.surface

    // The list is one Tab stop, however many people it holds.
    ListKeyStop { id: listKeys; view: list }

    // Takes every press and hover over its whole area, so nothing beneath sees them.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
    }

    Column {
        id: head
        x: 12
        y: 12
        width: tray.width - 24
        spacing: 8
        OrbitText {
            objectName: "mac.orbit.map.trayHeader"
            width: parent.width
            style: "caption"
            weight: Font.DemiBold
            color: Color.muted
            text: tray.stage.trayHeader
        }
        OrbitText {
            visible: list.count === 0
            width: parent.width
            style: "caption"
            color: Color.dim
            text: tray.stage.words.trayEmpty
        }
    }

    ListView {
        id: list
        x: 12
        y: head.y + head.children[0].height + 8
        width: tray.width - 24
        height: tray.height - y - 12
        clip: true
        interactive: false
        spacing: 4
        model: tray.stage.trayRows
        Controls.ScrollBar.vertical: Controls.ScrollBar { id: bar; policy: Controls.ScrollBar.AsNeeded }
        // A kept map shown again starts at the top of its list, as one made anew does.
        Connections {
            target: tray.stage
            ignoreUnknownSignals: true
            function onHeldChanged() { if (!tray.stage.held) list.positionViewAtBeginning() }
        }
        delegate: Item {
            id: entry
            required property string rowId
            required property string personName
            required property string initials
            required property int index
            objectName: "mac.orbit.map.tray"
            Accessible.role: Accessible.Button
            Accessible.name: entry.personName
            // The face grows with the text, so the initials stay inside their circle.
            readonly property real faceSize: Math.round(26 * Plimsy.textScale)
            HoverHandler { id: entryHover }
            // The name is the user's: drawn as plain text, and made only while hovered.
            Loader {
                active: entryHover.hovered && !tray.stage.dragging
                sourceComponent: PlainToolTip {
                    parent: entryHover.parent
                    visible: true
                    text: entry.personName
                }
            }
            width: list.width
            height: Math.max(faceSize, name.implicitHeight)
            opacity: tray.stage.dragging && tray.stage.pressRow === entry.rowId ? 0.4 : 1
            Row {
                spacing: 8
                anchors.verticalCenter: parent.verticalCenter
                Item {
                    width: entry.faceSize
                    height: entry.faceSize
                    FaceView {
                        id: face
                        anchors.fill: parent
                        visible: showsPhoto
                        size: entry.faceSize
                        page: tray.page
                        row: entry.rowId
                        tint: Color.primary
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: "transparent"
                        border.width: 1
                        border.color: Color.primary
                    }
                    OrbitText {
                        anchors.centerIn: parent
                        visible: !face.showsPhoto
                        style: "caption"
                        weight: Font.ExtraBold
                        text: entry.initials
                    }
                }
                OrbitText {
                    id: name
                    width: entry.width - entry.faceSize - 8
                    anchors.verticalCenter: parent.verticalCenter
                    style: "callout"
                    // Two lines before a long name is cut (the tip shows it whole).
                    wraps: true
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: entry.personName
                }
            }
            MouseArea {
                property real startX: 0
                property real startY: 0
                property bool dragging: false
                anchors.fill: parent
                preventStealing: true
                function stagePoint(x, y) { return mapToItem(tray.parent, x, y) }
                onPressed: mouse => {
                    startX = mouse.x
                    startY = mouse.y
                    dragging = false
                }
                onPositionChanged: mouse => {
                    if (!dragging && Math.hypot(mouse.x - startX, mouse.y - startY) <= tray.stage.dragSlop) return
                    dragging = true
                    const at = stagePoint(mouse.x, mouse.y)
                    const from = stagePoint(startX, startY)
                    tray.stage.trayDragChanged(entry.rowId, at.x, at.y, from.x, from.y)
                }
                onReleased: mouse => {
                    if (dragging) {
                        const at = stagePoint(mouse.x, mouse.y)
                        tray.stage.trayDragEnded(at.x, at.y)
                    } else {
                        tray.stage.tap(entry.rowId, "", (mouse.modifiers & Qt.ControlModifier) !== 0)
                    }
                    dragging = false
                }
                onCanceled: {
                    dragging = false
                    tray.stage.cancelPress()
                }
            }
            // From the keys: Return or Space opens the person's card as a click does.
            readonly property Item keyStop: stop
            FocusStop {
                id: stop
                activeFocusOnTab: enabled && visible && entry.index === listKeys.index
                onActivated: tray.stage.tap(entry.rowId, "", false)
                onActiveFocusChanged: if (activeFocus) listKeys.arrived(entry.rowId, entry.index)
                Keys.onUpPressed: (event) => listKeys.step(entry.index, -1, event)
                Keys.onDownPressed: (event) => listKeys.step(entry.index, 1, event)
            }
        }
        // Wheel scrolling while the list takes no drags.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            onWheel: wheel => {
                const dy = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y / 8 * 3
                const most = Math.max(0, list.contentHeight - list.height)
                list.contentY = Math.max(0, Math.min(most, list.contentY - dy))
            }
        }
    }
}
