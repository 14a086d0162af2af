import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// One placement line of a grid row: the Type's dot and word, the five ring stops and the pull.
// A ring stop places the line, the pull chip moves the pull on, × removes the line and a click
// elsewhere gives the line the placing keys' focus. Its widths grow with the text size.
//
// The grid builds one of these per line of every row it draws and hands it a new entry on each
// scroll, so it is kept flat: plain items placed by x and y, one click area for the five stops.
PlacementLineItem {
    id: line
    required property MacOrbitModel page
    /// The row: the person's id and name, shared by all of the row's lines.
    required property PeopleGridRow person
    property bool showRemove: false
    property bool readOnly: false
    /// Whether the placing keys are here (the grid has the keys): the focused line then shows
    /// the focus ring, otherwise a quiet outline.
    property bool keysHere: false

    readonly property real zoom: Plimsy.textScale
    readonly property real typeWidth: 104 * zoom
    readonly property real stopWidth: 40 * zoom
    readonly property real pullWidth: 76 * zoom
    readonly property real pullX: 4 + typeWidth + 5 * stopWidth + 8 * zoom
    // The outline of the stops the line is not in: light while a ring is still to be picked, so
    // that the stops stand out on the dark ground; quiet once the line has a ring.
    readonly property color stopEdge: ring >= 0 ? Color.line2 : Color.muted
    // Pull + 1: 2 lean in, 3 let drift.
    readonly property color tone: pullIndex === 2 ? DesignTokens.lean
                                : pullIndex === 3 ? DesignTokens.drift : Color.muted

    visible: hasLine
    implicitWidth: pullX + pullWidth + 4
    implicitHeight: 28 * zoom
    Accessible.role: Accessible.Grouping
    Accessible.name: hasLine ? person.name + " \u00b7 " + typeWord : ""
    // A screen reader's press gives the line the placing keys, as a click on it does.
    Accessible.onPressAction: if (!line.readOnly) line.page.focusLine(line.person.rowId, line.layerName)

    MouseArea {
        width: line.width
        height: line.height
        enabled: !line.readOnly
        onClicked: line.page.focusLine(line.person.rowId, line.layerName)
    }
    Rectangle {
        width: line.width
        height: line.height
        visible: line.focusedLine && !line.readOnly && !line.keysHere
        radius: 10
        color: "transparent"
        border.width: 1.4
        border.color: Color.line2
    }
    FocusRing {
        objectName: "mac.orbit.line.ring"
        shown: line.focusedLine && !line.readOnly && line.keysHere
        controlRadius: 10
    }

    // The type cell: dot, word and, on a hovered or focused row, ×.
    Rectangle {
        x: 4
        y: (line.height - height) / 2
        width: 8 * line.zoom
        height: width
        radius: width / 2
        color: line.layerColor
    }
    OrbitText {
        id: word
        x: 4 + 12 * line.zoom
        y: (line.height - height) / 2
        width: Math.min(implicitWidth, line.typeWidth - 12 * line.zoom - (remove.active ? remove.implicitWidth + 4 : 0))
        style: "callout"
        weight: Font.Medium
        text: line.typeWord
    }
    // Made only while the row is hovered or focused: a scroll that hands the line a new person
    // builds nothing for it, and a page's first frame builds no × for every line.
    Loader {
        id: remove
        x: word.x + word.width + 4
        y: (line.height - height) / 2
        active: line.showRemove && !line.readOnly
        visible: active
        sourceComponent: OrbitText {
            id: removeWord
            style: "callout"
            color: Color.dim
            text: "\u00d7"
            Accessible.role: Accessible.Button
            Accessible.name: "Remove " + line.typeWord
            Accessible.onPressAction: line.page.removeLine(line.person.rowId, line.layerName)
            // Made only while hovered. The help holds the person's name, so the tip draws it as
            // plain text.
            Loader {
                active: removeArea.containsMouse
                sourceComponent: PlainToolTip {
                    objectName: "mac.orbit.line.removeTip"
                    parent: removeWord
                    visible: true
                    text: line.page.removeHelp(line.person.rowId, line.layerName)
                }
            }
            MouseArea {
                id: removeArea
                x: -4
                y: -4
                width: removeWord.width + 8
                height: removeWord.height + 8
                hoverEnabled: true
                onClicked: line.page.removeLine(line.person.rowId, line.layerName)
            }
        }
    }

    // The five ring stops: one dot per ring, centred in its cell, drawn by one item as one picture
    // that every line with the same look shares; one click area takes them all. Each stop keeps an
    // item of its own for its place, name, selection and press action.
    RingStopsItem {
        x: 4 + line.typeWidth
        width: 5 * line.stopWidth
        height: line.height
        ring: line.ring
        tint: line.layerColor
        edge: line.stopEdge
        cellWidth: line.stopWidth
        dotSize: 12 * line.zoom
        edgeWidth: 1.4
    }
    // A stop is handed whether it is current rather than reading the line's ring, so the one
    // binding a rebind runs again stays compiled: the compiler cannot type a component's reads of
    // the line's id (its place, which never changes, still reads them).
    component Stop: Item {
        id: stop
        required property int ring
        required property string word
        /// Whether the line sits in this ring.
        required property bool current
        x: 4 + line.typeWidth + ring * line.stopWidth + (line.stopWidth - width) / 2
        y: (line.height - height) / 2
        width: 12 * line.zoom
        height: width
        Accessible.role: Accessible.RadioButton
        Accessible.name: stop.word
        Accessible.checked: current
        Accessible.onPressAction: if (!line.readOnly) line.page.setRing(line.person.rowId, line.layerName, ring)
    }
    Stop { ring: 0; word: RingWords.shortNames[0]; current: line.ring === 0 }
    Stop { ring: 1; word: RingWords.shortNames[1]; current: line.ring === 1 }
    Stop { ring: 2; word: RingWords.shortNames[2]; current: line.ring === 2 }
    Stop { ring: 3; word: RingWords.shortNames[3]; current: line.ring === 3 }
    Stop { ring: 4; word: RingWords.shortNames[4]; current: line.ring === 4 }
    MouseArea {
        x: 4 + line.typeWidth
        width: 5 * line.stopWidth
        height: line.height
        enabled: !line.readOnly
        onClicked: (mouse) => line.page.setRing(line.person.rowId, line.layerName,
                                                Math.min(4, Math.floor(mouse.x / line.stopWidth)))
    }

    // The pull cell: the pull chip on a placed line, else why there is none.
    Rectangle {
        id: chip
        x: line.pullX
        y: (line.height - height) / 2
        visible: line.pullChip
        width: pull.implicitWidth + 16 * line.zoom
        height: pull.implicitHeight + 4 * line.zoom
        radius: height / 2
        color: "transparent"
        border.width: 1.4
        border.color: line.tone
        Accessible.role: Accessible.Button
        Accessible.name: "Pull: " + line.pullWord
        Accessible.onPressAction: if (!line.readOnly) line.page.cyclePull(line.person.rowId, line.layerName)
        MouseArea {
            width: chip.width
            height: chip.height
            enabled: !line.readOnly
            onClicked: line.page.cyclePull(line.person.rowId, line.layerName)
        }
    }
    OrbitText {
        id: pull
        x: line.pullChip ? chip.x + 8 * line.zoom : line.pullX
        y: (line.height - height) / 2
        style: "caption"
        weight: line.pullChip ? Font.DemiBold : -1
        color: line.pullChip ? line.tone : Color.dim
        text: line.pullWord
    }
}
