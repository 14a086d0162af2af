import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyDailyViews
import PlimsyFirstRunViews

// The people before a phone is paired: a title with the count line and the search, the beta card
// when asked for, why the last read fell short, the signals-off line, and the table A to Z (or by a signal) with pinned headers;
// while loading, or with nobody, what stands in for it.
Item {
    id: root

    /// The window's AloneListModel and FirstRunModel.
    required property MacAloneListModel list
    required property MacFirstRunModel firstRun
    /// The beta card on top, with the page's insets (not behind the reading sheet).
    property bool showsCard: true
    /// The window's signals-off line and no-access empty state, made here when due.
    property Component signalsOffLine: null
    property Component noAccessEmpty: null

    objectName: "mac.orbit.alone"
    // The list holds its rows only while a view draws them.
    Component.onCompleted: list.viewShown(true)
    Component.onDestruction: if (list) list.viewShown(false)
    Accessible.role: Accessible.Pane
    // Named by the list's title, as the other pages' panes are by theirs.
    Accessible.name: list.words.title

    AloneColumns {
        id: aloneColumns
        list: root.list
    }

    Column {
        id: top
        x: root.showsCard ? 22 : 0
        y: root.showsCard ? 22 : 0
        width: root.width - 2 * x
        spacing: 12

        MacBetaCardIfShown {
            visible: root.showsCard && root.firstRun.showsCard
            width: parent.width
            firstRun: root.firstRun
        }

        Item {
            width: parent.width
            height: Math.max(titleRow.implicitHeight, search.implicitHeight)
            Row {
                id: titleRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                DailyText {
                    anchors.verticalCenter: parent.verticalCenter
                    style: "title"
                    weight: Font.Bold
                    text: root.list.words.title
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                DailyText {
                    objectName: "mac.orbit.alone.title"
                    anchors.verticalCenter: parent.verticalCenter
                    style: "callout"
                    color: Color.muted
                    text: root.list.countLine
                }
            }
            SearchField {
                id: search
                identifier: "mac.orbit.alone.search"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                // 240 wide for its prompt at the normal text size, wider as the prompt grows
                // with the text while the title leaves room.
                width: Math.min(240 * Plimsy.textScale, Math.max(120, parent.width - titleRow.implicitWidth - 12))
                prompt: root.list.words.searchPrompt
                // The search lives in the orbit model: the field starts from it and writes each edit.
                Component.onCompleted: text = root.list.search
                onEdited: (typed) => { root.list.search = typed }
            }
        }

        DailyText {
            objectName: "mac.orbit.alone.readProblem"
            visible: text !== ""
            width: parent.width
            style: "caption"
            color: Color.primary
            wraps: true
            textFormat: Text.PlainText
            text: root.list.readProblem
            Accessible.name: text
        }

        DailyText {
            objectName: "mac.orbit.alone.contactsProblem"
            visible: text !== ""
            width: parent.width
            style: "callout"
            color: Color.primary
            wraps: true
            textFormat: Text.PlainText
            text: root.list.contactsProblem
        }

        // The line keeps to its own width at the leading side.
        Loader {
            active: root.list.showsSignalsOff && root.signalsOffLine !== null
            visible: active
            sourceComponent: root.signalsOffLine
        }

        DailyText {
            objectName: "mac.orbit.alone.loading"
            visible: root.list.body === "loading"
            color: Color.muted
            text: root.list.words.loading
        }
        Loader {
            width: parent.width
            active: root.list.body === "noAccess" && root.noAccessEmpty !== null
            visible: active
            sourceComponent: root.noAccessEmpty
        }
        Column {
            objectName: "mac.orbit.alone.empty"
            visible: root.list.body === "empty"
            width: parent.width
            spacing: 4
            DailyText { style: "headline"; text: root.list.words.emptyTitle }
            DailyText { style: "callout"; color: Color.muted; text: root.list.words.emptyBody }
        }
    }

    // The table: letter bands and rows, built only as they scroll into view, under a pinned header.
    Rectangle {
        objectName: "mac.orbit.alone.grid"
        visible: root.list.body === "table"
        x: top.x
        y: top.y + top.height + 12
        width: top.width
        height: Math.max(0, root.height - y - (root.showsCard ? 22 : 0))
        radius: 12
        color: Color.surface
        clip: true

        ListView {
            id: table
            objectName: "mac.orbit.alone.table"
            anchors.fill: parent
            model: root.list
            // Rows are made anew as they scroll in, not taken from a pool: a row from the pool keeps
            // its place among the list's items, and Tab, which follows that order, would jump.
            boundsBehavior: Flickable.StopAtBounds
            headerPositioning: ListView.OverlayHeader
            Controls.ScrollBar.vertical: Controls.ScrollBar { policy: Controls.ScrollBar.AlwaysOn }

            // A new search shows its matches from the top, as a new list would.
            Connections {
                target: root.list
                function onRefiltered() { table.positionViewAtBeginning() }
            }

            header: Rectangle {
                z: 2
                width: table.width
                height: headerColumn.implicitHeight
                color: Color.surface
                Column {
                    id: headerColumn
                    width: parent.width
                    Item {
                        width: parent.width
                        height: Math.max(personHeader.implicitHeight, 14) + 16
                        AloneHeaderButton {
                            id: personHeader
                            x: 12
                            width: Math.max(0, headerCells.x - 24)
                            list: root.list
                            key: "person"
                        }
                        Row {
                            id: headerCells
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 12
                            AloneHeaderButton { visible: root.list.readWithSignals; width: aloneColumns.last; list: root.list; key: "last" }
                            AloneHeaderButton { visible: root.list.readWithSignals; width: aloneColumns.messages; list: root.list; key: "messages" }
                            AloneHeaderButton { visible: root.list.readWithSignals; width: aloneColumns.calls; list: root.list; key: "calls" }
                            DailyText {
                                anchors.verticalCenter: parent.verticalCenter
                                width: aloneColumns.crews
                                style: "caption"
                                weight: Font.DemiBold
                                color: Color.dim
                                text: root.list.words.colCrews
                            }
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: Color.line }
                    DailyText {
                        objectName: "mac.orbit.alone.noMatches"
                        visible: table.count === 0
                        x: 16
                        width: parent.width - 32
                        // Padding, not a height over the text's own: a height set from the text's
                        // height made a binding loop. Hidden, the column leaves it out.
                        topPadding: 16
                        bottomPadding: 16
                        style: "callout"
                        color: Color.muted
                        text: root.list.words.noMatches
                    }
                }
            }

            delegate: Item {
                id: entry
                required property string kind
                required property string letter
                required property string rowId
                required property string name
                required property string initials
                required property bool hasPhoto
                required property string lastTalked
                required property string messages
                required property string calls
                required property string crews

                width: table.width
                height: kind === "band" ? band.implicitHeight : person.implicitHeight + 1

                MacAloneBand {
                    id: band
                    visible: entry.kind === "band"
                    width: parent.width
                    letter: entry.letter
                }
                MacAloneRow {
                    id: person
                    visible: entry.kind === "person"
                    width: parent.width
                    height: implicitHeight
                    name: entry.name
                    initials: entry.initials
                    hasPhoto: entry.hasPhoto
                    rowId: entry.rowId
                    orbit: root.list.orbit
                    lastTalked: entry.lastTalked
                    messages: entry.messages
                    calls: entry.calls
                    crews: entry.crews
                    showsSignals: root.list.readWithSignals
                    columns: aloneColumns
                    onOpen: root.list.open(entry.rowId)
                }
                Rectangle {
                    visible: entry.kind === "person"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Color.line
                }
            }
        }
    }
}
