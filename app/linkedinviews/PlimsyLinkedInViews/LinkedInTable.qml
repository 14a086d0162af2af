import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyLinkedInViews
import QtQml

// The table of connections: a rounded container with the Ctrl+A reader, the header row pinned
// over a lazy list of rows that reuses its delegates, and the show-everyone line under the last
// row. Columns share the widths the page computes from the available width; the list scrolls
// sideways only when they need more than that width plus one point. A change of filter, sort or
// header sort starts the list afresh at its top. A screen reader reads it as a table
// (LinkedInTableFrame): the connections, the columns by their headers, the row with the keys.
LinkedInTableFrame {
    id: table
    required property LinkedInPageView page
    readonly property int step: page.bigText ? 1 : 0
    readonly property real contentWidth: page.scrollsSideways ? page.totalWidth : width
    // False while the page is kept out of sight: the rows hold their words, and the list shows
    // again at its top and left edge.
    property bool shown: true
    onShownChanged: {
        page.holdRows(!shown)
        list.makeSpares()
        if (!shown) return
        // The page's widths follow this table again, as they would a table made anew.
        page.availableWidth = width
        page.textScale = textScale
        sideways.contentX = 0
        list.positionViewAtBeginning()
    }
    Component.onDestruction: page.holdRows(false)

    objectName: "mac.linkedin.grid"
    pageView: table.page
    Accessible.role: Accessible.Table
    Accessible.name: "LinkedIn connections"
    onWidthChanged: page.availableWidth = width
    Component.onCompleted: {
        page.availableWidth = width
        page.textScale = textScale
    }
    // The window's text size, as this item sees it, widens the columns.
    readonly property real textScale: Plimsy.textScale
    onTextScaleChanged: page.textScale = textScale

    LinkedInSelectAllReader { onSelectAll: table.page.selectAll() }

    ShapeBox { anchors.fill: parent; radius: 12; fillColor: Color.surface }

    // The rows' actions, one menu for the whole table: the row's own items, call and message
    // greyed out without a hand-off link. Made when a row first asks for it, not with the page.
    Loader {
        id: actionsMenu
        property string rowId: ""
        property var items: []
        function show(row: string, actions: var, anchor: Item, at: point) {
            rowId = row
            items = actions
            active = true
            const menu = item as MacMenu
            menu.popup(anchor, at.x, at.y)
        }
        active: false
        sourceComponent: MacMenu {
            id: menu
            // Named as the button that opens it, so that a reader says where the keys came to.
            title: table.page.word("actions")
            Instantiator {
                model: actionsMenu.items
                delegate: MacMenuItem {
                    required property var modelData
                    objectName: "mac.linkedin.row.action." + modelData.item
                    text: modelData.title
                    enabled: modelData.enabled
                    onTriggered: table.page.perform(actionsMenu.rowId, modelData.item)
                }
                onObjectAdded: (index, item) => menu.insertItem(index, item)
                onObjectRemoved: (index, item) => menu.removeItem(item)
            }
        }
    }
    // The rows' popovers, one of each for the whole table, under the row item that shows their
    // connection: the reason popover from the row's reason cell, until it ends or the row item is
    // given another connection; the placer and the Type picker while the page model names a row
    // the list has made. Each popover is made with its row and anchor, which stay as they were until it is
    // gone; another row makes a new one.
    property LinkedInOrbitRow reasonRow: null
    onReasonRowChanged: reasonPopover.follow(reasonRow, reasonRow ? reasonRow.reasonAnchor : null)
    Connections {
        target: table.reasonRow
        function onRowIdChanged() { table.reasonRow = null }
    }
    // The row item of the connection, a shown one first (a row item waiting in the reuse pool
    // still holds the connection it last showed); null when the list has made none for it. The
    // rows are read only while a popover asks, so their changes are followed only then.
    function rowItem(rowId: string): LinkedInOrbitRow {
        if (rowId === "") return null
        let pooled = null
        const children = list.contentItem.children
        for (let i = 0; i < children.length; ++i) {
            const row = children[i] as LinkedInOrbitRow
            if (row === null || row.rowId !== rowId) continue
            if (row.visible) return row
            pooled = row
        }
        return pooled
    }
    readonly property LinkedInOrbitRow placingRow: rowItem(page.placingRow)
    onPlacingRowChanged: placer.follow(placingRow, placingRow ? placingRow.nameAnchor : null)
    readonly property LinkedInOrbitRow typePickerRow: rowItem(page.typePickerRow)
    onTypePickerRowChanged: typePicker.follow(typePickerRow, typePickerRow ? typePickerRow.actionsAnchor : null)

    component RowPopover: Loader {
        property string rowId: ""
        property Item anchor: null
        function follow(row: LinkedInOrbitRow, under: Item) {
            active = false
            if (row === null) return
            rowId = row.rowId
            anchor = under
            active = true
        }
        active: false
    }
    RowPopover {
        id: reasonPopover
        sourceComponent: LinkedInRowReason {
            sheets: table.page.sheets
            rowId: reasonPopover.rowId
            anchor: reasonPopover.anchor
            onClosed: table.reasonRow = null
        }
    }
    RowPopover {
        id: placer
        sourceComponent: LinkedInPlacerPopover {
            page: table.page
            rowId: placer.rowId
            parent: placer.anchor
            y: placer.anchor.height + 4
        }
    }
    RowPopover {
        id: typePicker
        sourceComponent: LinkedInTypePicker {
            page: table.page
            parent: typePicker.anchor
            y: typePicker.anchor.height + 6
        }
    }

    Flickable {
        id: sideways
        objectName: "mac.linkedin.sideways"
        anchors.fill: parent
        clip: true
        contentWidth: table.contentWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: table.page.scrollsSideways
        boundsBehavior: Flickable.StopAtBounds
        // While the columns need more than the width, the indicator stays shown: the columns
        // past the edge are there to be reached.
        Controls.ScrollBar.horizontal: Controls.ScrollBar {
            objectName: "mac.linkedin.sideways.bar"
            policy: table.page.scrollsSideways ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AlwaysOff
        }

        ListView {
            id: list
            objectName: "mac.linkedin.list"
            width: table.contentWidth
            height: sideways.height
            clip: true
            model: table.page.rows
            reuseItems: true
            // The first frame makes only the rows in view; the buffer past them is set at the
            // first step of the spare rows below, after that frame.
            cacheBuffer: 0
            // A new table makes the rows in view a few a frame rather than all in the frame that
            // first shows the page: until `filled`, the list draws only its top `filledTo` points
            // (a negative end margin leaves the rows under them unmade), and each frame drawn adds
            // a step, until the whole height is drawn. The first step is the shortest: its frame
            // also makes the page. Later lists, scrolls and resizes make their rows as any list
            // does.
            readonly property real fillStep: 360
            property real filledTo: fillStep / 2
            property bool filled: false
            displayMarginEnd: filled ? 0 : Math.min(0, filledTo - height)
            Connections {
                target: list.Window.window
                // Not while the page is made out of sight: frames drawn for another page then
                // would make its rows unseen.
                enabled: !list.filled && list.visible
                // After the frame's layout, which made the rows of this step.
                function onAfterAnimating() {
                    list.filledTo += list.fillStep
                    if (list.filledTo >= list.height) list.filled = true
                }
            }
            boundsBehavior: Flickable.StopAtBounds
            // A wheel turned with Shift scrolls sideways, as a sideways wheel or swipe does. On
            // the list rather than the sideways scroll around it: the list takes a wheel before
            // the items it lies in, so a handler there would see Shift's turns only after the
            // rows had scrolled down with them.
            WheelHandler {
                target: null
                enabled: table.page.scrollsSideways
                acceptedModifiers: Qt.ShiftModifier
                onWheel: event => {
                    const turn = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x
                    sideways.contentX = Math.max(0, Math.min(sideways.contentWidth - sideways.width,
                                                             sideways.contentX - turn / 120 * 48))
                }
            }
            headerPositioning: ListView.OverlayHeader
            Controls.ScrollBar.vertical: Controls.ScrollBar {}
            property string key: table.page.scrollKey
            onKeyChanged: positionViewAtBeginning()

            // Spare rows for the first scroll. A row that leaves the cache buffer waits in the
            // reuse pool and is shown again for the next row that enters it; but a list just
            // filled has no row to spare until its first rows have gone past the buffer above,
            // so the first screens of a scroll would make new rows during its frames, several
            // milliseconds each. While the list rests after it is filled or resized, the buffer
            // is widened for a moment, one step a tick, and set back: the rows made past it wait
            // in the pool, hidden, for the first scroll. A step makes at most one new row a side.
            readonly property int restBuffer: 200
            readonly property int spareStep: 40
            readonly property int spareSpan: 2 * restBuffer
            property int sparesMade: 0
            // Only while the page shows: kept out of sight, it is laid out again under the page
            // shown (the window's notice there coming and going changes its height), and rows
            // made then would cost that page's clicks; it makes them as it shows again.
            function makeSpares() {
                sparesMade = 0
                if (table.shown) spares.restart()
                else spares.stop()
            }
            Component.onCompleted: makeSpares()
            onHeightChanged: makeSpares()
            Connections {
                target: table.page.rows
                // Every new list, also one of the same length.
                function onCountChanged() { list.makeSpares() }
            }
            Timer {
                id: spares
                objectName: "mac.linkedin.list.spares"
                interval: 16
                repeat: true
                onTriggered: {
                    list.sparesMade = Math.min(list.sparesMade + list.spareStep, list.spareSpan)
                    list.cacheBuffer = list.restBuffer + list.sparesMade
                    list.cacheBuffer = list.restBuffer
                    if (list.sparesMade >= list.spareSpan) stop()
                }
            }

            header: Item {
                z: 2
                width: list.width
                height: headerRow.implicitHeight + 16 + 1
                Rectangle { anchors.fill: parent; color: Color.surface }
                Row {
                    id: headerRow
                    x: 12
                    y: 8
                    spacing: 12
                    LinkedInCheck {
                        objectName: "mac.linkedin.uncheckAll"
                        Accessible.name: table.page.tickedCount > 0 ? table.page.word("uncheckAll") : table.page.word("checkAll")
                        anchors.verticalCenter: parent.verticalCenter
                        on: table.page.tickedCount > 0
                        enabled: !table.page.listEmpty
                        onClickedWith: table.page.toggleCheckAll()
                    }
                    // A fixed count of cells, so a drag's new widths never rebuild the cell under it.
                    Repeater {
                        model: 7
                        Row {
                            id: headerColumn
                            required property int index
                            readonly property var modelData: table.page.columns[index] || ({ id: "", title: "", spoken: "", width: 0 })
                            // A count's cell says which column it is.
                            readonly property string focusSubject: modelData.id
                            // Each grip reaches into the gap after its column, over the next one.
                            z: 100 - index
                            spacing: 12
                            LinkedInHeaderCell {
                                page: table.page
                                column: headerColumn.modelData
                                step: table.step
                            }
                            // "in" over the profile marks sits after the person column.
                            LinkedInText {
                                visible: headerColumn.index === 0
                                width: 22
                                text: table.page.word("colIn")
                                style: "caption"
                                weight: Font.DemiBold
                                step: table.step
                                color: Color.dim
                                horizontalAlignment: Text.AlignHCenter
                            }
                        }
                    }
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Color.line }
            }

            delegate: LinkedInOrbitRow {
                id: rowItem
                // The row with the keys is the table's selected row, heard as it changes.
                Accessible.selected: index === table.keyRow
                width: list.width
                page: table.page
                columns: table.page.columns
                step: table.step
                onActionsAsked: (anchor, at) => actionsMenu.show(rowId, table.page.rowActions(rowId), anchor, at)
                onReasonAsked: table.reasonRow = rowItem
            }

            footer: Item {
                width: list.width
                height: column.implicitHeight
                Column {
                    id: column
                    LinkedInText {
                        objectName: "mac.linkedin.nobody"
                        visible: table.page.listEmpty
                        padding: 16
                        text: table.page.word("nobody")
                        style: "callout"
                        color: Color.muted
                    }
                    FocusButton {
                        objectName: table.page.everyoneShowsMore ? "mac.linkedin.showEveryone" : "mac.linkedin.showWithHistory"
                        visible: table.page.everyoneLine !== ""
                        Accessible.role: Accessible.Button
                        Accessible.name: table.page.everyoneLine
                        padding: 12
                        contentItem: LinkedInText {
                            text: table.page.everyoneLine
                            style: "callout"
                            weight: Font.DemiBold
                            color: Color.primary
                        }
                        onClicked: table.page.showEveryone(table.page.everyoneShowsMore)
                    }
                }
            }
        }
    }
}
