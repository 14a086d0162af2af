import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// One placement line of a grid row: the Type's dot and word, the five ring stops and the pull.
// A ring stop places the line, the pull chip moves the pull on, × removes the line and a click
// elsewhere gives the line the placing keys' focus. Its widths grow with the text size.
//
// The grid builds one of these per line of every row it draws and hands it a new entry on each
// scroll, so it is kept flat: plain items placed by x and y, one click area for the five stops.
Item {
    id: line
    required property var page
    /// The row: the person's id and name, shared by all of the row's lines.
    required property PeopleGridRow person
    /// One of the row's lines, packed as the grid model packs it, or -1 for no line; a slot
    /// with no line is hidden.
    required property int entry
    /// The grid model's line table: the Type's raw value, word and colour, the pull's word.
    required property var table
    property bool showRemove: false
    property bool readOnly: false

    readonly property real zoom: Plimsy.textScale
    readonly property real typeWidth: 104 * zoom
    readonly property real stopWidth: 40 * zoom
    readonly property real pullWidth: 76 * zoom
    readonly property real pullX: 4 + typeWidth + 5 * stopWidth + 8 * zoom
    // The packed line, unpacked into typed values the bindings below read.
    readonly property bool hasLine: entry >= 0
    readonly property int layerIndex: entry & 0xF
    readonly property string layerName: hasLine ? table.layers[layerIndex] ?? "" : ""
    readonly property string typeWord: hasLine ? table.words[layerIndex] ?? "" : ""
    readonly property color layerColor: hasLine ? table.colors[layerIndex] ?? "transparent" : "transparent"
    readonly property int ring: hasLine ? ((entry >> 4) & 0xF) - 1 : -1
    readonly property int pullIndex: hasLine ? (entry >> 8) & 0xF : 0
    // 0 the pull chip, 1 no pull, 2 pick a ring.
    readonly property int pullCell: hasLine ? (entry >> 12) & 0x3 : 1
    readonly property bool focusedLine: hasLine && (entry & 0x4000) !== 0
    readonly property bool pullChip: pullCell === 0
    // The outline of the stops the line is not in: darker once the line has a ring.
    readonly property color stopEdge: ring >= 0 ? Color.line2 : Color.line
    // Pull + 1: 2 lean in, 3 let drift.
    readonly property color tone: pullIndex === 2 ? DesignTokens.lean
                                : pullIndex === 3 ? DesignTokens.drift : Color.muted

    visible: hasLine
    implicitWidth: pullX + pullWidth + 4
    implicitHeight: 28 * zoom
    Accessible.role: Accessible.Grouping
    Accessible.name: hasLine ? person.name + " \u00b7 " + typeWord : ""

    MouseArea {
        width: line.width
        height: line.height
        enabled: !line.readOnly
        onClicked: line.page.focusLine(line.person.rowId, line.layerName)
    }
    Rectangle {
        width: line.width
        height: line.height
        visible: line.focusedLine && !line.readOnly
        radius: 10
        color: "transparent"
        border.width: 1.4
        border.color: Color.line2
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
        width: Math.min(implicitWidth, line.typeWidth - 12 * line.zoom - (remove.visible ? remove.implicitWidth + 4 : 0))
        style: "callout"
        weight: Font.Medium
        text: line.typeWord
    }
    OrbitText {
        id: remove
        x: word.x + word.width + 4
        y: (line.height - height) / 2
        visible: line.showRemove && !line.readOnly
        style: "callout"
        color: Color.dim
        text: "\u00d7"
        MouseArea {
            x: -4
            y: -4
            width: parent.width + 8
            height: parent.height + 8
            onClicked: line.page.removeLine(line.person.rowId, line.layerName)
        }
    }

    // The five ring stops: one dot per ring, centred in its cell; one click area takes them all.
    // A stop is handed what changes with the line rather than reading it from the line, so the
    // bindings a rebind runs again stay compiled: the compiler cannot type a component's reads of
    // the line's id (its place, which never changes, still reads them).
    component Stop: Rectangle {
        required property int ring
        required property string word
        /// Whether the line sits in this ring.
        required property bool current
        /// The line's Type colour, which fills the current stop.
        required property color tint
        /// The outline of a stop the line is not in.
        required property color edge
        /// The cell's width; the dot is centred in it.
        required property real cellWidth
        required property real zoom
        x: 4 + line.typeWidth + ring * cellWidth + (cellWidth - width) / 2
        y: (line.height - height) / 2
        width: 12 * zoom
        height: width
        radius: width / 2
        color: current ? tint : "transparent"
        border.width: 1.4
        border.color: current ? tint : edge
        Accessible.role: Accessible.Button
        Accessible.name: word
        Accessible.selected: current
        Accessible.onPressAction: if (!line.readOnly) line.page.setRing(line.person.rowId, line.layerName, ring)
    }
    Stop { ring: 0; word: "Inner"; current: line.ring === 0; tint: line.layerColor; edge: line.stopEdge; cellWidth: line.stopWidth; zoom: line.zoom }
    Stop { ring: 1; word: "2nd"; current: line.ring === 1; tint: line.layerColor; edge: line.stopEdge; cellWidth: line.stopWidth; zoom: line.zoom }
    Stop { ring: 2; word: "3rd"; current: line.ring === 2; tint: line.layerColor; edge: line.stopEdge; cellWidth: line.stopWidth; zoom: line.zoom }
    Stop { ring: 3; word: "4th"; current: line.ring === 3; tint: line.layerColor; edge: line.stopEdge; cellWidth: line.stopWidth; zoom: line.zoom }
    Stop { ring: 4; word: "Outer"; current: line.ring === 4; tint: line.layerColor; edge: line.stopEdge; cellWidth: line.stopWidth; zoom: line.zoom }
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
        // The pull's word straight from the table, so a rebind makes no string of its own.
        text: line.pullChip ? line.table.pulls[line.pullIndex] ?? "" : line.pullCell === 1 ? "no pull" : "pick a ring"
    }
}
