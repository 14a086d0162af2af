import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyComposeViews
import PlimsyOrbitViews

// The People and Orbit pages: a header with the counts, the filter toolbar, the status lines,
// the grid (People) or the map (Orbit), the placing toast at the bottom and the person card at
// the right. Before pairing the list before pairing stands in for all of it. Everything shown
// is read from the orbit page model; every action writes to it.
Rectangle {
    id: orbit
    /// The orbit page model.
    required property MacOrbitModel page
    /// "grid" for the People page, "map" for the Orbit page.
    required property string pinned
    /// False while the window keeps the page, out of sight, as another page shows (set once the
    /// page is out of the window, or back in it). Then neither its grid nor its map follows its
    /// rows' changes; shown again, it is as a page made anew would be: at its top, the grid or the
    /// map with its rows as they are now and the keys.
    property bool shown: true
    /// True before a phone is paired: the list before pairing fills the page.
    property bool beforePairing: false
    /// Slots for views built elsewhere: the list before pairing, the map, the person card and
    /// the signals-off line. An empty slot shows nothing.
    property Component aloneList
    property Component mapView: standardMapView
    /// The window's kept pane widths (a PaneState), or null.
    property var panes: null
    property Component personDrawer
    property Component signalsOffLine
    /// What shows in place of "No one here yet" when given.
    property Component emptyView
    /// The person card's hand-offs: the application's link opener, the window's group actions
    /// and its Composer hand-off of the ticked people (none: no Compose in the dock).
    property HandoffOpener opener: null
    property GroupActions groupActions: null
    property OrbitComposeHandoff composeFromOrbit: null
    /// Whether the card shows its Type section (not while the first-run screens stand in).
    property bool showsPlacing: true
    /// The card's resize divider along its leading edge, given the card's width.
    property Component cardDivider
    /// The LinkedIn box of the card.
    property Component linkedInBox
    /// How tall the window's notice is drawn at the page's foot, where the window draws the page's
    /// toast over its panes and popovers; -1: the page draws its toast itself.
    property real windowNoticeHeight: -1
    /// Whether the card is made, closed, soon after the page first shows, so that the first
    /// click on a person only hands it a row (the window keeps this page; a page made at each
    /// visit makes its card on the first open).
    property bool makesCardAhead: false
    /// Whether the map is made, out of sight, soon after People first shows, so that Orbit's first
    /// visit only shows it (the window keeps this page).
    property bool makesMapAhead: false
    // The steps of the card made ahead, taken while the window rests once the page is drawn with
    // its people: made out of sight with one of the page's people (its lists made a first time),
    // a slice in each turn of the loop, then emptied. A card opened at any step is the user's at
    // once and the making ends there; a page that leaves goes on at its next visit.
    readonly property int cardAheadNotBegun: 0
    readonly property int cardAheadMaking: 1
    readonly property int cardAheadFilled: 2
    readonly property int cardAheadMade: 3
    readonly property int cardAheadStep: cardLoader.aheadStep
    /// Takes the making's next step; nothing while the card is being made, once it is made or
    /// while a card is open.
    function makeCardAheadStep() {
        if (cardLoader.shows) cardLoader.aheadStep = cardAheadMade
        switch (cardLoader.aheadStep) {
        case cardAheadNotBegun:
            // Made in slices; filled once made (see the Loader's onLoaded).
            cardSlicing.begin()
            cardLoader.asynchronous = true
            cardLoader.aheadStep = cardAheadMaking
            cardLoader.opened = true
            break
        case cardAheadFilled:
            cardLoader.aheadStep = cardAheadMade
            break
        }
    }
    SlicedMaking { id: cardSlicing }
    signal manageTags()
    signal openSources()

    readonly property bool people: pinned === "grid"

    // What a search finds is told to a screen reader as it is found: typing in the search field
    // changes the people shown, whose count line nothing else says while the keys stay there.
    Connections {
        target: orbit.page
        function onShownTokenChanged() {
            const at = orbit.Window.activeFocusItem
            if (orbit.shown && at && at.objectName === "mac.orbit.search" && orbit.page.search.length > 0)
                searchFound.tell(orbit.people ? orbit.page.counts.peopleCountLine : orbit.page.counts.mapCountLine)
        }
    }
    Item {
        id: searchFound
        objectName: "mac.orbit.searchFound"
        property string words
        width: 1
        height: 1
        visible: false
        Accessible.role: Accessible.AlertMessage
        Accessible.name: words
        // Shown again for each new count, so each is told.
        function tell(said) {
            visible = false
            words = said
            visible = true
        }
    }

    Component {
        id: standardMapView
        OrbitMapView {
            page: orbit.page
            panes: orbit.panes
        }
    }
    // The list before pairing, once there is one to show.
    readonly property bool showsAlone: beforePairing && aloneList !== null
    /// The card pane's width: 300 until the user drags its divider, then 260 to 520.
    property real cardWidth: 300
    /// The card as drawn: a width the user keeps holds at any text size (so its divider follows
    /// the pointer); the standard one grows with larger text, up to the widest the divider gives.
    readonly property bool cardWidthKept: orbit.panes !== null && orbit.panes.kept.card !== undefined
    readonly property real drawnCardWidth: cardWidthKept ? cardWidth
        : Math.round(Math.min(Math.max(cardWidth, 520), cardWidth * Math.max(1, Plimsy.textScale)))
    /// Beside the page while the page keeps room for its words; else over the page's side.
    readonly property bool cardBeside: width - drawnCardWidth >= Math.round(520 * Math.max(1, Plimsy.textScale))
    /// How far up from the page's foot the toast and the placing dock are drawn over it: the page
    /// scrolls that much further, so that nothing is left under them.
    property real footHeight: 0
    /// Where across the page the foot's toast and dock are centred: over the grid or the map,
    /// beside the tags and the card.
    property real footCentre: width / 2
    readonly property bool cardOpen: page.openPerson.length > 0 && (page.placingRevision, page.hasRow(page.openPerson))

    objectName: "mac.orbit"
    color: Color.bg
    Accessible.role: Accessible.Pane

    Component.onCompleted: {
        if (page.view !== pinned) page.view = pinned
        page.ensureLoaded()
    }
    onPinnedChanged: if (page && page.view !== pinned) page.view = pinned
    onShownChanged: {
        if (!shown) return
        if (page.view !== pinned) page.view = pinned
        page.ensureLoaded()
    }

    // A card opened from the list before pairing belongs to that list: once it gives way to
    // the grid or the map, no card opens unasked.
    onShowsAloneChanged: if (!showsAlone) page.openPerson = ""
    Component.onDestruction: if (showsAlone) page.openPerson = ""

    Loader {
        width: parent.width - (orbit.cardBeside && orbit.cardOpen ? orbit.drawnCardWidth : 0)
        height: parent.height
        active: orbit.showsAlone
        sourceComponent: orbit.aloneList
    }

    // The page itself, made only while the list before pairing does not stand in for it.
    Loader {
        anchors.fill: parent
        active: !orbit.showsAlone
        sourceComponent: Row {
            // Only People lists the tags: Orbit makes no column. 190 wide, wider with larger
            // text (up to a third of the page) so that a tag's name stays whole.
            Loader {
                id: tagsColumn
                active: orbit.people
                visible: active
                width: active ? Math.max(190, Math.min(Math.round(190 * Plimsy.textScale), Math.round(orbit.width / 3))) : 0
                height: parent.height
                sourceComponent: PeopleTagsList {
                    page: orbit.page
                    shown: orbit.shown
                    footRoom: orbit.footHeight
                    onManage: orbit.manageTags()
                }
            }

            Item {
                id: main
                width: parent.width - tagsColumn.width
                       - (orbit.cardBeside && orbit.cardOpen ? orbit.drawnCardWidth : 0)
                height: parent.height

                // The header, the toolbar, the status lines and the grid or the map. The map keeps
                // the height it can be used at: where the lines above leave it less (the larger text
                // sizes in a small window), the page scrolls.
                Flickable {
                    id: scroller
                    objectName: "mac.orbit.scroll"
                    anchors.fill: parent
                    contentWidth: width
                    contentHeight: content.y + content.height
                    bottomMargin: orbit.footHeight
                    interactive: contentHeight + bottomMargin > height
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    Controls.ScrollBar.vertical: Controls.ScrollBar {}
                    // People and Orbit each open at the top, also when shown again.
                    Connections {
                        target: orbit
                        function onPinnedChanged() { scroller.contentY = 0 }
                        function onShownChanged() { if (orbit.shown) scroller.contentY = 0 }
                    }

                    Column {
                        id: stack
                        x: 22
                        y: 22
                        width: main.width - 44
                        spacing: 12

                        // Header: title, subtitle, count line and the Place button; the count line and
                        // the button go under the title when both do not fit on one line (a card open,
                        // or the larger text sizes).
                        Item {
                            id: header
                            readonly property bool oneLine: titleRow.implicitWidth + 12 + countRow.naturalWidth <= width
                            width: stack.width
                            height: oneLine ? Math.max(titleRow.height, countRow.height)
                                            : titleRow.height + 6 + countRow.height
                            Row {
                                id: titleRow
                                spacing: 12
                                // The subtitle sits on the title's baseline: wrapped, its lines run
                                // below the title, and the row takes them in.
                                height: Math.max(title.implicitHeight,
                                                 subtitle.visible ? subtitle.y + subtitle.height : 0)
                                y: header.oneLine ? (header.height - height) / 2 : 0
                                OrbitText {
                                    id: title
                                    style: "title"
                                    weight: Font.Bold
                                    text: orbit.people ? "People" : "Orbit"
                                }
                                OrbitText {
                                    id: subtitle
                                    objectName: "mac.orbit.people.subtitle"
                                    anchors.baseline: title.baseline
                                    visible: orbit.people
                                    width: Math.min(implicitWidth, header.width - title.width - 12)
                                    wraps: true
                                    style: "callout"
                                    color: Color.muted
                                    text: orbit.page.counts.peopleSubtitle
                                }
                            }
                            // Under the title, the button goes under the count line where both
                            // do not fit side by side (a large count at the largest text).
                            Flow {
                                id: countRow
                                readonly property real naturalWidth: countLine.implicitWidth
                                    + (placeButton.visible ? spacing + placeButton.implicitWidth : 0)
                                spacing: 12
                                width: header.oneLine ? naturalWidth : header.width
                                x: header.oneLine ? header.width - naturalWidth : 0
                                y: header.oneLine ? (header.height - height) / 2 : titleRow.height + 6
                                OrbitText {
                                    id: countLine
                                    objectName: "mac.orbit.count"
                                    width: Math.min(implicitWidth, countRow.width)
                                    height: Math.max(implicitHeight, placeButton.visible ? placeButton.implicitHeight : 0)
                                    verticalAlignment: Text.AlignVCenter
                                    wraps: true
                                    style: "callout"
                                    color: Color.muted
                                    text: orbit.people ? orbit.page.counts.peopleCountLine : orbit.page.counts.mapCountLine
                                }
                                QuietButton {
                                    id: placeButton
                                    objectName: "mac.orbit.people.place"
                                    visible: orbit.people && orbit.page.canPlace
                                    pink: true
                                    text: orbit.page.counts.placeLabel
                                    onClicked: orbit.page.placeButton()
                                }
                            }
                        }

                        OrbitToolbar {
                            width: stack.width
                            page: orbit.page
                        }

                        // Status lines, once the people are read.
                        Rectangle {
                            objectName: "mac.orbit.readOnly"
                            visible: orbit.page.ready && !orbit.page.canPlace
                            width: stack.width
                            height: readOnlyWords.implicitHeight + 24
                            radius: 12
                            color: Color.surface
                            Column {
                                id: readOnlyWords
                                x: 12
                                y: 12
                                width: parent.width - 24
                                spacing: 4
                                OrbitText {
                                    width: parent.width
                                    style: "callout"
                                    weight: Font.DemiBold
                                    wraps: true
                                    text: orbit.page.placingOffTitle
                                }
                                OrbitText {
                                    width: parent.width
                                    style: "caption"
                                    color: Color.muted
                                    wraps: true
                                    text: orbit.page.placingOffBody
                                }
                            }
                        }
                        OrbitText {
                            objectName: "mac.orbit.contactsProblem"
                            visible: text !== ""
                            width: stack.width
                            style: "callout"
                            color: Color.primary
                            wraps: true
                            textFormat: Text.PlainText
                            text: orbit.page.contactsProblem
                        }
                        Loader {
                            // A work folder that isn't writable is said below, not blamed on the read access.
                            active: orbit.page.ready && !orbit.page.readWithSignals && !orbit.page.workFolderUnwritable
                                    && orbit.signalsOffLine !== null
                            visible: active
                            sourceComponent: orbit.signalsOffLine
                        }
                        OrbitText {
                            objectName: "mac.orbit.readProblem"
                            visible: orbit.page.ready && orbit.page.readProblem.length > 0
                            width: stack.width
                            style: "caption"
                            color: Color.primary
                            wraps: true
                            maximumLineCount: 3
                            text: orbit.page.readProblem
                            Accessible.name: text
                        }
                        FilterOnLine {
                            readonly property string lineText: orbit.people ? orbit.page.peopleFilterLine : orbit.page.mapFilterLine
                            visible: orbit.page.ready && lineText.length > 0
                            width: stack.width
                            page: orbit.page
                            text: lineText
                        }
                    }

                    // Content: loading, no people, the grid or the map.
                    Item {
                        id: content
                        x: 22
                        y: stack.y + stack.height + 12
                        width: main.width - 44
                        // Never squeezed to nothing by the lines above (the largest text in the smallest
                        // window): the page scrolls instead.
                        height: Math.max(main.height - y, mapLeast, 160 * Plimsy.textScale) + mapShelf
                        // The row the map's zoom buttons take below it when the map has no room for
                        // them: added to the page, not taken from the map, which would lay out again
                        // smaller and find its room for them changed.
                        readonly property real mapShelf: (mapLoader.drawn && mapLoader.map && mapLoader.map.shelfRoom) || 0
                        // The map's least height, taken in the loop's turn after it changes: the map's
                        // size follows this height, and a least height told while this height is being
                        // set (the map laid out again in its new size) would set it inside its own setting.
                        readonly property real mapLeastNow: (mapLoader.drawn && mapLoader.map && mapLoader.map.minimumHeight) || 0
                        property real mapLeast: 0
                        function takeMapLeast() { mapLeast = mapLeastNow }
                        onMapLeastNowChanged: Qt.callLater(takeMapLeast)
                        Component.onCompleted: mapLeast = mapLeastNow

                        OrbitText {
                            objectName: "mac.orbit.loading"
                            visible: !orbit.page.ready
                            color: Color.muted
                            text: "Reading your Contacts\u2026"
                        }
                        Loader {
                            width: parent.width
                            active: orbit.page.ready && orbit.page.total === 0 && orbit.emptyView !== null
                            sourceComponent: orbit.emptyView
                        }
                        Column {
                            objectName: "mac.orbit.empty"
                            visible: orbit.page.ready && orbit.page.total === 0 && orbit.emptyView === null
                            spacing: 4
                            OrbitText { style: "headline"; text: "No one here yet" }
                            OrbitText {
                                style: "callout"
                                color: Color.muted
                                text: "Orbit shows the people in this Mac's Contacts and where you've placed them on your iPhone."
                            }
                        }
                        Loader {
                            id: gridLoader
                            // Before pairing the list A to Z stands in for the grid and the map: neither is built.
                            readonly property bool wanted: !orbit.showsAlone && orbit.page.ready && orbit.page.total > 0
                            readonly property bool asked: wanted && orbit.people && orbit.shown
                            // Made as People shows, then kept while Orbit or another page shows: out of
                            // the window rather than hidden, as a hidden grid would lay out every row
                            // again as its cells hide, and again as they show.
                            property bool made: false
                            onAskedChanged: if (asked) made = true
                            onWantedChanged: if (!wanted) made = false
                            Component.onCompleted: made = asked
                            readonly property bool drawn: orbit.people && orbit.shown
                            onDrawnChanged: place()
                            onLoaded: place()
                            readonly property PeopleGrid grid: item as PeopleGrid
                            function place() {
                                if (!grid || grid.shown === drawn) return
                                if (!drawn) HiddenPage.letGo(grid)
                                grid.parent = drawn ? gridLoader : null
                                grid.shown = drawn
                            }
                            anchors.fill: parent
                            active: wanted && (made || asked)
                            sourceComponent: PeopleGrid {
                                id: madeGrid
                                page: orbit.page
                                cover: bottomOverlay
                                // Once a press going on has ended: taken before, the keys would cut
                                // it short.
                                Component.onCompleted: ViewKeys.take(madeGrid)
                            }
                        }
                        Loader {
                            id: mapLoader
                            objectName: "mac.orbit.mapSlot"
                            readonly property bool wanted: !orbit.showsAlone && orbit.page.ready && orbit.page.total > 0
                            readonly property bool asked: wanted && !orbit.people && orbit.shown
                            // Made as Orbit shows, then kept out of the window while People or another
                            // page shows, as the grid is: a revisit shows it again rather than making it.
                            property bool made: false
                            onAskedChanged: if (asked) {
                                // A visit while the map is made ahead finishes it in this turn.
                                made = true
                                asynchronous = false
                            }
                            onWantedChanged: if (!wanted) {
                                made = false
                                ahead = false
                            }
                            Component.onCompleted: made = asked
                            // Made ahead of Orbit's first visit, out of sight, a moment after People
                            // shows with its people: in slices, one a turn of the loop, and kept as a
                            // map Orbit has shown is, so that the visit shows it as a revisit does.
                            property bool ahead: false
                            readonly property bool makesAhead: orbit.makesMapAhead && wanted && !made && !ahead
                                                               && orbit.people && orbit.shown
                            SlicedMaking { id: mapSlicing }
                            Timer {
                                interval: 100
                                running: mapLoader.makesAhead
                                onTriggered: {
                                    mapSlicing.begin()
                                    mapLoader.asynchronous = true
                                    mapLoader.ahead = true
                                }
                            }
                            readonly property bool drawn: !orbit.people && orbit.shown
                            onDrawnChanged: place()
                            onLoaded: {
                                asynchronous = false
                                place()
                                // A map made ahead and finished by the visit takes the keys as a map
                                // made on it does.
                                if (drawn && map) ViewKeys.take(map)
                            }
                            readonly property OrbitMapView map: item as OrbitMapView
                            // The part of the map in sight: below the page's top as it scrolls, above
                            // the toast and the placing dock drawn over the page's foot.
                            Binding {
                                target: mapLoader.map
                                when: mapLoader.map !== null
                                property: "sightTop"
                                value: scroller.contentY - scroller.originY - content.y
                            }
                            Binding {
                                target: mapLoader.map
                                when: mapLoader.map !== null
                                property: "sightBottom"
                                value: scroller.contentY - scroller.originY + scroller.height - orbit.footHeight - content.y
                            }
                            function place() {
                                if (!map || map.shown === drawn) return
                                if (!drawn) HiddenPage.letGo(map)
                                map.parent = drawn ? mapLoader : null
                                map.shown = drawn
                            }
                            anchors.fill: parent
                            // While it is made ahead the map is not drawn, nor does it take the keys.
                            visible: drawn
                            active: wanted && (made || asked || ahead)
                            sourceComponent: orbit.mapView
                        }
                    }
                }

                // Bottom overlay: the toast above the placing dock while people are ticked. Each is
                // made only while it shows.
                Column {
                    id: bottomOverlay
                    Binding {
                        target: orbit
                        property: "footHeight"
                        value: bottomOverlay.height > 0 ? bottomOverlay.height + bottomOverlay.anchors.bottomMargin : 0
                    }
                    Binding {
                        target: orbit
                        property: "footCentre"
                        value: tagsColumn.width + main.width / 2
                    }
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 16
                    spacing: 8
                    Loader {
                        anchors.horizontalCenter: parent.horizontalCenter
                        active: orbit.page.notice.shown && orbit.windowNoticeHeight < 0
                        visible: active
                        sourceComponent: PlacingToast { notice: orbit.page.notice }
                    }
                    Loader {
                        anchors.horizontalCenter: parent.horizontalCenter
                        // On the map an open cell's list carries its own bulk actions.
                        active: orbit.page.selectedCount > 0 && (orbit.people || !orbit.page.map.mapCellOpen)
                        visible: active
                        sourceComponent: PlacingDock {
                            id: dock
                            page: orbit.page
                            maxWidth: main.width - 32
                            composeFromOrbit: orbit.composeFromOrbit
                            tagPopover: Component { BulkTagPopover { page: orbit.page } }
                            cityPopover: Component { BulkCityPopover { page: orbit.page; onClose: dock.cityOpen = false } }
                        }
                    }
                    // The room the window's notice takes under the dock.
                    Item {
                        width: 1
                        height: Math.max(0, orbit.windowNoticeHeight)
                        visible: height > 0
                    }
                }

                PlacingPopovers {
                    page: orbit.page
                    grid: gridLoader.drawn ? gridLoader.item : null
                }
                LabelEditor {
                    page: orbit.page
                    grid: gridLoader.drawn ? gridLoader.item : null
                }
            }
        }
    }

    // The person card: beside the content when there is room, else floating over it.
    Loader {
        id: cardLoader
        // Made on the first open and kept, hidden, while no card is open, so the next click
        // only hands it a new row.
        property bool opened: false
        readonly property bool shows: orbit.cardOpen
        onShowsChanged: {
            if (shows) {
                // The user's card now: whatever the making had got to, it has nothing left to do,
                // and a card still being made is finished in this turn.
                aheadStep = orbit.cardAheadMade
                asynchronous = false
                opened = true
            } else {
                cardLoader.giveKeysBack()
            }
        }
        Component.onCompleted: if (shows) opened = true
        property int aheadStep: orbit.cardAheadNotBegun
        // Whether the card, closed, shows one of the page's people while it is made ahead.
        readonly property bool fillsAhead: aheadStep === orbit.cardAheadMaking || aheadStep === orbit.cardAheadFilled
        onLoaded: {
            asynchronous = false
            if (aheadStep === orbit.cardAheadMaking) aheadStep = orbit.cardAheadFilled
        }
        // A step once the window has drawn no frame for a while: the page's first frames and the
        // faces decoded for it (each batch draws the page again) go first. A window that never
        // rests still gets a step now and then.
        readonly property bool makesAhead: orbit.makesCardAhead && orbit.shown && orbit.page.ready
                                           && aheadStep !== orbit.cardAheadMade
        Timer {
            id: restingTimer
            interval: 250
            repeat: true
            running: cardLoader.makesAhead
            onTriggered: {
                overdueTimer.restart()
                orbit.makeCardAheadStep()
            }
        }
        Timer {
            id: overdueTimer
            interval: 3000
            repeat: true
            running: cardLoader.makesAhead
            onTriggered: {
                restingTimer.restart()
                orbit.makeCardAheadStep()
            }
        }
        Connections {
            target: cardLoader.makesAhead ? cardLoader.Window.window : null
            function onAfterAnimating() { restingTimer.restart() }
        }
        // The grid and the map keep Tab for placing, so a card opened from them with Return could
        // not be reached by Tab: the keys go into it, and back to the grid or map when it closes.
        // The map's tray of the unplaced is made again as the card opens, so the keys would be
        // left on nothing: they go into the card too, and back to the tray's row of the person
        // when it closes (while the person is still unplaced), else to the map.
        property Item keysFrom: null
        property string keysFromTrayPerson
        function takesKeysFrom(at) {
            return at !== null && (at.objectName === "mac.orbit.grid" || at.objectName === "mac.orbit.map")
        }
        function trayEntryAround(at) {
            for (; at; at = at.parent)
                if (at.objectName === "mac.orbit.map.tray") return at
            return null
        }
        Connections {
            target: orbit.page
            function onOpenPersonChanged() {
                const at = cardLoader.Window.activeFocusItem
                if (orbit.page.openPerson.length === 0) return
                const entry = cardLoader.trayEntryAround(at)
                if (entry) {
                    // The tray's list, which outlives its rows.
                    cardLoader.keysFrom = entry.parent ? entry.parent.parent : null
                    cardLoader.keysFromTrayPerson = entry.rowId
                } else if (cardLoader.takesKeysFrom(at)) {
                    cardLoader.keysFrom = at
                    cardLoader.keysFromTrayPerson = ""
                } else {
                    return
                }
                Qt.callLater(cardLoader.keysIntoCard)
            }
        }
        // The keyboard stop of the tray's row of the person, or the map when the row is gone.
        function trayStopOf(list, person) {
            const rows = list && list.contentItem ? list.contentItem.children : []
            for (let index = 0; index < rows.length; ++index) {
                const entry = rows[index]
                if (entry.objectName !== "mac.orbit.map.tray" || entry.rowId !== person || !entry.visible) continue
                for (let child = 0; child < entry.children.length; ++child)
                    if (entry.children[child].activeFocusOnTab) return entry.children[child]
            }
            for (let at = list; at; at = at.parent)
                if (at.objectName === "mac.orbit.map") return at
            return null
        }
        function holds(outer, item) {
            for (let at = item; at; at = at.parent)
                if (at === outer) return true
            return false
        }
        function keysIntoCard() {
            const card = cardLoader.item as Item
            if (!card || !cardLoader.shows) return
            const first = card.nextItemInFocusChain(true)
            if (first && cardLoader.holds(card, first)) first.forceActiveFocus(Qt.TabFocusReason)
        }
        function giveKeysBack() {
            const back = cardLoader.keysFromTrayPerson.length > 0
                ? cardLoader.trayStopOf(cardLoader.keysFrom, cardLoader.keysFromTrayPerson) : cardLoader.keysFrom
            cardLoader.keysFrom = null
            cardLoader.keysFromTrayPerson = ""
            if (!back || !back.visible) return
            const at = cardLoader.Window.activeFocusItem
            if (at && at.visible && !cardLoader.holds(cardLoader, at)) return
            back.forceActiveFocus(Qt.TabFocusReason)
            // Back in the grid, the keys are on the person's row, and a screen reader is told
            // so: the grid itself is only the table around it.
            if (back.objectName === "mac.orbit.grid") Qt.callLater(() => {
                const row = back.activeFocus ? back.rowItem(orbit.page.focusedRow) : null
                if (row) row.tellKeysHere()
            })
        }
        anchors.right: parent.right
        width: orbit.drawnCardWidth
        height: parent.height
        active: opened
        visible: shows
        sourceComponent: orbit.personDrawer !== null ? orbit.personDrawer : standardDrawer
    }
    Loader {
        id: cardDividerHolder
        anchors.right: cardLoader.left
        height: parent.height
        active: cardLoader.shows && orbit.cardDivider !== null
        sourceComponent: orbit.cardDivider
    }
    // A drag of the divider starts from the width the card is drawn at.
    Binding {
        target: cardDividerHolder.item
        when: cardDividerHolder.item !== null
        property: "current"
        value: orbit.drawnCardWidth
    }
    Component {
        id: standardDrawer
        PersonDrawer {
            id: drawer
            page: orbit.page
            // The card made ahead is made with one of the page's people (once its model has the
            // page), then emptied.
            rowId: orbit.page.openPerson.length > 0 ? orbit.page.openPerson
                 : cardLoader.fillsAhead && drawer.card.page !== null ? drawer.card.aheadRowId() : ""
            showsPlacing: orbit.showsPlacing && !orbit.showsAlone
            opener: orbit.opener
            groupActions: orbit.groupActions
            linkedInBox: orbit.linkedInBox
            onClose: orbit.page.openPerson = ""
            onNotOpened: (link) => orbit.page.notice.reportNotOpened(link)
        }
    }
}
