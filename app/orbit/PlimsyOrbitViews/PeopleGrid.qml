import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews

// The People grid: a pinned header over one row per shown person, lines up in the columns of
// one plan. Narrower than the plan needs, the whole grid scrolls sideways. It takes the keys
// when it shows and turns the placing keys into placing on the focused person. To a screen reader
// it is a table of the people's rows.
PeopleGridFrame {
    id: grid
    required property MacOrbitModel page
    /// The optional columns drawn, by raw value.
    readonly property var columns: Recompute.on(page.columns.allShown, page.columns.drawn(page.readWithSignals))
    readonly property real leastWidth: plan.leastWidth
    readonly property alias list: rows
    /// The row item (a GridRow) of a person, when it is built.
    function rowItem(id) {
        const index = people.indexOf(id)
        return index < 0 ? null : rows.itemAtIndex(index)
    }

    objectName: "mac.orbit.grid"
    model: people
    drawnColumns: columns
    color: Color.surface
    radius: 12
    clip: true
    focus: true
    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: "People"
    // Tab is a placing key in the grid; the way out is said on the way in.
    Accessible.description: "Shift+Tab leaves the grid. K sets the kind of a placed Business line."
    // Tab into the grid again after it went past the last row starts at the first row again.
    onKeysCameByTab: page.keysEnteredGrid()
    // Shift+Tab from past the grid (the placing dock, the toast) comes to a person's row: the
    // one the keys were on, if it is still shown, else the top row in view.
    onKeysCameBackByTab: {
        const index = people.indexOf(page.focusedRow)
        if (page.focusedRow.length === 0 || index < 0) {
            const top = topRowId()
            if (top.length > 0) page.focusLine(top, "")
            return
        }
        // The row keeps the keys, and is told again after the grid itself, in view.
        if (!onScreen(index)) bringIntoView(index)
        Qt.callLater(() => {
            const item = grid.rowItem(grid.page.focusedRow)
            if (item && grid.activeFocus) item.tellKeysHere()
        })
    }

    OrbitColumnsLayout { id: plan; visible: false; zoom: Plimsy.textScale; columns: grid.columns }

    PeopleGridModel {
        id: people
        page: grid.page
        // A new order keeps the top row at the top while it is still shown, else starts again
        // from the first row; a new set of rows (a pairing, the phone's first placements, an
        // unpair) opens at its first row.
        onReordering: {
            grid.topId = grid.page.rowSets === grid.rowSetShown ? grid.keptTopRowId() : ""
            grid.rowSetShown = grid.page.rowSets
            grid.focusedWasAt = indexOf(grid.page.focusedRow)
            grid.focusedWasShown = grid.onScreen(grid.focusedWasAt)
        }
        onReordered: {
            const kept = indexOf(grid.topId)
            // A list that starts again from its first row first takes in the rows the model has
            // just added or taken away: moved before it has, it kept the rows it had built as they
            // were (a search that left one person, the list scrolled far down, showed no row at
            // all, and row items for rows no longer there).
            if (kept < 0) rows.forceLayout()
            grid.showAtTop(Math.max(0, kept))
            grid.followMovedLine()
        }
    }
    // The focused line's position before a new order, and whether it was in view there.
    property int focusedWasAt: -1
    property bool focusedWasShown: false
    // True while a key press the grid took is handled.
    property bool keyActing: false
    // The new order moved the focused line at a key the grid took (a ring key re-sorts): the
    // list follows it into view, and a reader is told where it went. A click leaves the view
    // where it is; the placing toast says what moved.
    function followMovedLine() {
        const id = page.focusedRow
        const index = people.indexOf(id)
        if (!keyActing || !activeFocus || id.length === 0 || index < 0 || index === focusedWasAt) return
        if (!onScreen(index)) bringIntoView(index)
        Qt.callLater(tellMovedLine)
    }
    function tellMovedLine() {
        const item = rowItem(page.focusedRow)
        if (!item) return
        item.tellKeysHere()
        lineMoved.tell(item.name + " moved to row " + (people.indexOf(page.focusedRow) + 1) + " of " + rows.count)
    }
    Item {
        id: lineMoved
        objectName: "mac.orbit.grid.lineMoved"
        property string words
        width: 1
        height: 1
        visible: false
        Accessible.role: Accessible.AlertMessage
        Accessible.name: words
        // Shown again for each move, so each is told.
        function tell(said) {
            visible = false
            words = said
            visible = true
            shownFor.restart()
        }
        Timer {
            id: shownFor
            interval: 8000
            onTriggered: lineMoved.visible = false
        }
    }
    /// False while the grid is kept, out of the window, as Orbit or another page shows: its rows
    /// wait. Shown again, they catch up at once, and the grid is at its top with the keys, as a
    /// grid made anew is.
    property bool shown: true
    onShownChanged: {
        people.held = !shown
        if (!shown) return
        scrollNear(0)
        rows.positionViewAtBeginning()
        ViewKeys.take(grid)
    }
    // Puts a row at the top.
    function showAtTop(index) {
        scrollNear(index)
        rows.positionViewAtIndex(index, ListView.Beginning)
    }
    // Scrolls the list by estimate until it has built the row at a position, so it fills the view
    // with the row items it has: a jump of more than a screen hands its rows back before taking
    // new ones, a shorter move builds only the rows it uncovers. (positionViewAtIndex on a row
    // the list has not built builds a whole new set of rows beside the old one.) The list places
    // rows far off by its own average height, so a first jump may land short of the row; the
    // next steps go by the rows then on screen.
    function scrollNear(index) {
        for (let step = 0; step < 8 && rows.count > 0 && !rows.itemAtIndex(index); ++step) {
            // The rows' average height as the list measures it, from the rows on screen.
            const header = rows.headerItem ? rows.headerItem.height : 0
            const top = rows.indexAt(10, rows.contentY + header + 1)
            const bottom = rows.indexAt(10, rows.contentY + rows.height - 1)
            const first = top >= 0 ? rows.itemAtIndex(top) : null
            const last = bottom > top ? rows.itemAtIndex(bottom) : null
            const footer = rows.footerItem ? rows.footerItem.height : 0
            const end = rows.originY + rows.contentHeight - rows.height
            const y = first && last ? rows.contentY + (index - top) * (last.y - first.y) / (bottom - top)
                                    : rows.originY + index * (rows.contentHeight - header - footer) / rows.count
            const next = Math.max(rows.originY, Math.min(end, y))
            if (Math.abs(next - rows.contentY) < 1) break
            rows.contentY = next
        }
    }
    property string topId
    // The set of rows the grid last showed (the page's `rowSets`), from the one it was made with.
    property int rowSetShown: -1
    Component.onCompleted: rowSetShown = page.rowSets
    function topRowId() {
        if (!rows.headerItem) return ""
        const index = rows.indexAt(10, rows.contentY + rows.headerItem.height + 1)
        return people.idAt(index)
    }
    // The row a new order keeps at the top: the top row, unless the change edited it (an edit
    // re-sorts its own row away); then the first row in view below it that the change left as
    // it was, so that the rest of the view stays where it is.
    function keptTopRowId() {
        if (!rows.headerItem) return ""
        const top = rows.indexAt(10, rows.contentY + rows.headerItem.height + 1)
        const bottom = rows.indexAt(10, rows.contentY + rows.height - 1)
        const last = bottom < 0 ? rows.count - 1 : bottom
        for (let index = top; index >= 0 && index <= last; ++index)
            if (!people.changedAt(index)) return people.idAt(index)
        return people.idAt(top)
    }

    Keys.onPressed: (event) => {
        if (event.isAutoRepeat) return  // holding a key acts once
        // Return or Enter on the focused person opens their card, as a click on the name; Space
        // ticks them or takes the tick off, as a click on their box.
        const opens = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
        if (opens && event.modifiers === Qt.NoModifier && grid.page.focusedRow.length > 0) {
            grid.page.openPerson = grid.page.focusedRow
            event.accepted = true
            return
        }
        if (event.key === Qt.Key_Space && event.modifiers === Qt.NoModifier && grid.page.focusedRow.length > 0) {
            grid.page.toggleSelect(grid.page.focusedRow)
            event.accepted = true
            return
        }
        // K on a person with a placed Business line opens the menu of its kinds, as a click on
        // the kind cell does.
        if (event.key === Qt.Key_K && event.modifiers === Qt.NoModifier && grid.page.focusedRow.length > 0) {
            const focusedRow = grid.rowItem(grid.page.focusedRow)
            if (focusedRow && focusedRow.openKindMenu()) {
                event.accepted = true
                return
            }
        }
        let characters = event.text
        if (event.key === Qt.Key_Tab) characters = "\t"
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) characters = "\r"
        else if (event.key === Qt.Key_Escape) characters = "\u001b"
        const command = (event.modifiers & Qt.ControlModifier) !== 0
        grid.keyActing = true
        event.accepted = grid.page.handleKey(characters, command)
        grid.keyActing = false
    }
    Connections {
        target: grid.page
        function onPlacingChanged() {
            const id = grid.page.focusedRow
            const wasShown = grid.focusedWasShown
            grid.focusedWasShown = false
            if (id.length === 0 || id === grid.lastFocused) return
            grid.lastFocused = id
            const index = people.indexOf(id)
            if (index < 0 || grid.onScreen(index)) return
            // A row clicked where it was in view, then taken elsewhere by the new order, is not
            // followed: the view stays as the click left it. A key, and an open picker or kind
            // question, which points at its row, follow it.
            if (wasShown && !grid.keyActing && grid.page.picker.pickerRow.length === 0 &&
                grid.page.picker.kindAskRow.length === 0)
                return
            grid.bringIntoView(index)
            grid.focusedRowShown()
        }
    }
    /// The focused row was out of view and is now built and shown: an anchor in it asked for
    /// before (the Type picker's) can be had now.
    signal focusedRowShown()
    property string lastFocused
    // Whether the row at a position is built and wholly in view below the header and above what
    // covers the grid's foot: the list need not move for it (a move builds the rows it uncovers).
    function onScreen(index) {
        const item = rows.itemAtIndex(index)
        if (!item) return false
        const top = rows.contentY + (rows.headerItem ? rows.headerItem.height : 0)
        return item.y >= top && item.y + item.height <= rows.contentY + rows.height - coveredNow()
    }
    /// What floats over the grid's foot (the placing dock and the toast): a row the keys are on is
    /// shown above it.
    property Item cover: null
    // How much of the grid's foot it covers now, with a little room.
    function coveredNow() {
        if (!cover || !cover.visible || cover.height <= 0) return 0
        const bottom = rows.mapToItem(null, 0, rows.height).y
        return Math.max(0, bottom - cover.mapToItem(null, 0, 0).y + 8)
    }
    // Scrolls the list to show the row at a position whole, above what covers the grid's foot;
    // where the list cannot move so far (its first rows), the page around it scrolls.
    function bringIntoView(index) {
        scrollNear(index)
        rows.positionViewAtIndex(index, ListView.Contain)
        const item = rows.itemAtIndex(index)
        if (!item) return
        let over = item.y + item.height - (rows.contentY + rows.height - coveredNow())
        if (over <= 0) return
        // The list moves no further than keeps the row below the pinned header.
        const most = rows.originY + rows.contentHeight - rows.height
        const header = rows.headerItem ? rows.headerItem.height : 0
        const move = Math.max(0, Math.min(over, most - rows.contentY, item.y - (rows.contentY + header)))
        rows.contentY += move
        over -= move
        for (let page = grid.parent; over > 0.5 && page; page = page.parent) {
            if (page.contentY === undefined || page.contentHeight === undefined) continue
            const end = page.contentHeight + (page.bottomMargin || 0) - page.height
            page.contentY = Math.max(page.contentY, Math.min(end, page.contentY + over))
            return
        }
    }

    Flickable {
        id: sideways
        anchors.fill: parent
        contentWidth: Math.max(width, grid.leastWidth)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        Controls.ScrollBar.horizontal: Controls.ScrollBar { policy: sideways.contentWidth > sideways.width ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AlwaysOff }

        GridRowsView {
            id: rows
            objectName: "mac.orbit.grid.rows"
            width: sideways.contentWidth
            height: sideways.height
            model: people
            reuseItems: true
            // No rows built ahead off screen: a scroll step binds the rows it uncovers, and rows
            // kept ahead were more items to build, bind, sync and draw past the edge each frame.
            cacheBuffer: 0
            // No current row: the grid follows the page's focused person itself, and a current
            // row would be kept built (the first, by default) wherever the list scrolls.
            currentIndex: -1
            boundsBehavior: Flickable.StopAtBounds
            headerPositioning: ListView.OverlayHeader
            // The list leaves its rows where they were as the pinned header grows (a larger text
            // size): at its top, the first row stays whole under it.
            readonly property real headerHeight: headerItem ? headerItem.height : 0
            property real laidHeaderHeight: 0
            onHeaderHeightChanged: {
                const grown = headerHeight - laidHeaderHeight
                laidHeaderHeight = headerHeight
                contentY = Math.max(originY, contentY - grown)
            }
            // Room below the last row for it to be scrolled above what covers the grid's foot.
            footer: Item { width: 1; height: Math.max(108, grid.cover ? grid.cover.height + 24 : 0) }
            Controls.ScrollBar.vertical: Controls.ScrollBar {}

            header: GridHeader {
                z: 2
                width: rows.width
                page: grid.page
                columns: grid.columns
            }

            delegate: GridRow {
                width: rows.width
                page: grid.page
                columns: grid.columns
                keysHere: grid.activeFocus
            }

            OrbitText {
                objectName: "mac.orbit.noMatches"
                visible: rows.count === 0
                y: rows.headerItem ? rows.headerItem.height + 16 : 16
                x: 16
                style: "callout"
                color: Color.muted
                text: "No one matches these filters."
            }
        }
    }
}
