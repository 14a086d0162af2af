import QtQuick
import PlimsyStyle
import PlimsyWindow
import PlimsySyncViews
import PlimsyDailyViews
import PlimsySetupViews
import PlimsyComposeViews
import PlimsyFirstRunViews
import PlimsyOrbitViews
import PlimsyReconnectViews
import PlimsyLinkedInViews

// The detail column: the page the selection names. People and Orbit share the orbit model, made
// when either first shows, and one page, kept once made while a phone is paired. The Setup page
// shows the Sync page in its content column at its sync row. Before a phone is paired the
// first-run sheets stand in for Home, and People and Orbit list everyone A to Z.
Rectangle {
    id: detail
    required property WindowContext context

    objectName: "mac.detail"
    color: Color.bg
    /// How tall the window's notice is drawn at the page's foot; the People and Orbit pages keep
    /// their placing dock above it.
    property real noticeHeight: 0
    /// The room the window's notice takes at the foot of the page area (0 while none shows).
    property real noticeRoom: 0
    /// Where across the page the window's notice is centred: over the People and Orbit pages'
    /// grid or map, as their dock is; else the page's middle.
    readonly property real noticeCentre: keptPeople.shows && keptPeople.kept ? keptPeople.kept.footCentre : width / 2

    // The page of People and Orbit while a phone is paired: the largest page to build, so it is
    // made on the first visit and kept while another page shows, out of the window rather than
    // hidden (hiding and showing it would lay out every row of its grid again), with its popovers
    // closed and without the keys. OrbitPage says what a page kept out of sight does not do. It
    // goes once it would no longer be the one shown.
    Loader {
        id: keptPeople
        readonly property bool wanted: detail.context.hasOrbit && !detail.context.firstRun.unpaired
        readonly property bool shows: wanted
                                      && (detail.context.selection === "people" || detail.context.selection === "orbit")
        property bool made: false
        onShowsChanged: {
            if (shows) made = true
            place()
        }
        onLoaded: place()
        // The page made: its frame, and the orbit page in it (which tells itself here).
        readonly property Item frame: item as Item
        property OrbitPage kept: null
        function place() {
            if (!frame || !kept || kept.shown === shows) return
            if (!shows) HiddenPage.letGo(frame)
            // People or Orbit is chosen before the page is back in the window, so that what the
            // other one alone has goes while out of it.
            follow()
            frame.parent = shows ? keptPeople : null
            kept.shown = shows
        }
        onWantedChanged: if (!wanted) made = false
        Component.onCompleted: {
            follow()
            made = shows
        }
        // People or Orbit, and its title, as last shown: kept while another page shows.
        property string pinned: "grid"
        property string title
        function follow() {
            const page = detail.context.selection
            if (page !== "people" && page !== "orbit") return
            pinned = page === "people" ? "grid" : "map"
            title = detail.context.selectionTitle
        }
        Connections {
            target: detail.context
            function onSelectionChanged() { keptPeople.follow() }
        }
        anchors.fill: parent
        active: wanted && (made || shows)
        sourceComponent: orbitPage
    }

    // The LinkedIn page once connections exist, the table's face: kept while another page shows,
    // out of the window as People's page is, with its popovers closed and without the keys. It is
    // made ahead, out of the window, a moment after the connections first exist, over the window's
    // idle time between frames (with the rows of its table's first step): a first visit then makes
    // only the rest of its rows in view. A visit before that makes it there and then. A table that
    // comes in place of the import guide during a visit shows in that page, where the keys go on
    // from the guide; it is kept from the next visit on. It goes once the LinkedIn page would show
    // another face.
    Loader {
        id: keptLinkedIn
        readonly property bool wanted: detail.context.daily.linkedIn.face === "table"
        readonly property bool selected: detail.context.selection === "linkedIn"
        // Visited since it was last wanted.
        property bool made: false
        // The table came in place of the import guide during this visit: that page shows it.
        property bool inGuidePage: false
        objectName: "mac.linkedin.kept"
        // Made ahead of a visit, once the page has been wanted a second without one: in slices over
        // the turns of the loop (the engine otherwise makes an asynchronous page in one go).
        property bool ahead: false
        SlicedMaking { id: linkedInSlicing }
        Timer {
            running: keptLinkedIn.wanted && !keptLinkedIn.made && !keptLinkedIn.ahead && !keptLinkedIn.inGuidePage
            interval: 1000
            onTriggered: {
                linkedInSlicing.begin()
                keptLinkedIn.ahead = true
            }
        }
        readonly property bool shows: made && selected
        readonly property LinkedInOrbitPage table: item as LinkedInOrbitPage
        onSelectedChanged: {
            if (!selected) inGuidePage = false
            else if (wanted) made = true
        }
        onWantedChanged: {
            if (!wanted) {
                made = false
                ahead = false
            } else if (selected) {
                inGuidePage = true
            }
        }
        Component.onCompleted: made = selected && wanted
        onShowsChanged: place()
        onLoaded: place()
        // Read afresh rather than from `shows`, whose binding may not have caught up as the page
        // loads: a page put out of the window as it is made would start at the default text size.
        function place() {
            const on = made && selected
            if (!table || table.shown === on) return
            if (on) {
                table.parent = keptLinkedIn
                table.shown = true
                return
            }
            // Hidden while still in the window, so that its rows give their images back to it.
            table.shown = false
            HiddenPage.letGo(table)
            table.parent = null
        }
        anchors.fill: parent
        // A visit while the page is being made ahead finishes it at once. A page made ahead is in
        // the loader while it is made: nothing of it is drawn until it is whole.
        asynchronous: !made
        visible: status === Loader.Ready
        active: made || (ahead && wanted)
        sourceComponent: linkedInTable
    }

    Loader {
        anchors.fill: parent
        // A page's frame is named by the page's title for a screen reader, unless it names itself.
        onLoaded: if (item.Accessible.name === "") item.Accessible.name = Qt.binding(() => detail.context.selectionTitle)
        sourceComponent: {
            const page = detail.context.selection
            // Before a phone is paired, Home gives way to the access or reading sheet.
            if (page === "home" && detail.context.firstRun.sheet !== "") return firstSheets
            const people = page === "people" || page === "orbit"
            if (people && !detail.context.hasOrbit) return orbitPlaceholder
            // Before a phone is paired, People and Orbit list everyone A to Z.
            if (people && detail.context.firstRun.unpaired) return aloneOrbit
            if (people) return null
            if (page === "linkedIn" && keptLinkedIn.wanted && !keptLinkedIn.inGuidePage) return null
            if (page === "setup") return setupPage
            if (page === "compose") return composePage
            if (page === "crews") return crewsPage
            if (page === "reconnect") return reconnectPage
            if (page in detail.dailyPages) return detail.dailyPages[page]
            return null
        }
    }

    // The daily pages, each over its model of this window.
    readonly property var dailyPages: ({
        "home": homePage, "guide": guidePage, "plans": plansPage, "linkedIn": linkedInPage, "me": mePage
    })
    Component { id: homePage; HomePage { page: detail.context.daily.home } }
    Component { id: guidePage; GuidePage { page: detail.context.daily.guide } }
    Component { id: plansPage; PlansPage { page: detail.context.daily.plans } }
    Component { id: mePage; MePage { page: detail.context.daily.me } }
    Component {
        id: linkedInPage
        LinkedInTabPage {
            page: detail.context.daily.linkedIn
            table: linkedInTable
            placeholder: orbitPlaceholder
        }
    }

    // The Composer, with the divider of its target pane, and the Crews page.
    Component {
        id: composePage
        ComposePage {
            page: detail.context.compose
            windowNotice: true
            panes: detail.context.panes
            divider: composerDivider
        }
    }
    Component {
        id: composerDivider
        PaneDivider {
            panes: detail.context.panes
            pane: "composerTo"
            current: Recompute.on(detail.context.panes.kept, detail.context.panes.width("composerTo"))
        }
    }
    Component {
        id: crewsPage
        CrewsPage {
            page: detail.context.crews
            phoneOnlyLine: phoneOnlyLineComponent
        }
    }
    Component {
        id: phoneOnlyLineComponent
        MacPhoneOnlyLine { firstRun: detail.context.firstRun }
    }

    Component {
        id: firstSheets
        MacFirstSheets {
            firstRun: detail.context.firstRun
            listBehind: Component {
                MacAloneOrbit {
                    list: detail.context.aloneList
                    firstRun: detail.context.firstRun
                    showsCard: false
                }
            }
        }
    }

    // The list A to Z in the orbit page's before-pairing mode, so a row's click opens the
    // person's card (without its Type section).
    Component {
        id: aloneOrbit
        OrbitPage {
            Accessible.name: detail.context.selectionTitle
            page: detail.context.orbit
            pinned: detail.context.selection === "people" ? "grid" : "map"
            panes: detail.context.panes
            beforePairing: true
            showsPlacing: false
            windowNoticeHeight: detail.noticeHeight
            aloneList: Component {
                MacAloneOrbit {
                    list: detail.context.aloneList
                    firstRun: detail.context.firstRun
                    signalsOffLine: Component {
                        SignalsOffLine {
                            words: detail.context.firstOpen.words
                            onOpen: detail.context.firstOpen.openPermissions()
                        }
                    }
                    noAccessEmpty: Component {
                        NoAccessEmpty { firstOpen: detail.context.firstOpen }
                    }
                }
            }
            opener: detail.context.handoffOpener
            groupActions: detail.context.groupActions
            linkedInBox: Component { CardLinkedIn { linkedIn: detail.context.linkedInCard } }
            cardWidth: Recompute.on(detail.context.panes.kept, detail.context.panes.width("card"))
            cardDivider: Component {
                PaneDivider {
                    panes: detail.context.panes
                    pane: "card"
                    current: Recompute.on(detail.context.panes.kept, detail.context.panes.width("card"))
                }
            }
        }
    }
    Component {
        id: reconnectPage
        Item {
            ReconnectPage { anchors.fill: parent; page: detail.context.reconnect; windowNotice: true; noticeRoom: detail.noticeRoom }
            // The Reconnect page presents the same reach-out sheet as the LinkedIn page, from the
            // same field of the LinkedIn page model.
            Loader {
                id: reconnectReachOut
                readonly property LinkedInSheetsView sheets: detail.context.linkedInTable ? detail.context.linkedInTable.sheets : null
                anchors.fill: parent
                active: sheets !== null && sheets.reachOut !== null && reconnectReachOut.Window.window !== null
                sourceComponent: LinkedInReachOutSheet { sheets: reconnectReachOut.sheets; reach: reconnectReachOut.sheets.reachOut }
            }
        }
    }
    Component {
        id: linkedInTable
        LinkedInOrbitPage {
            page: detail.context.linkedInTable
            windowNotice: true
            noticeRoom: detail.noticeRoom
            paneWidth: Recompute.on(detail.context.panes.kept, detail.context.panes.width("card"))
            paneDivider: Component {
                PaneDivider {
                    panes: detail.context.panes
                    pane: "card"
                    current: Recompute.on(detail.context.panes.kept, detail.context.panes.width("card"))
                }
            }
            // The person card of the phone person a row was opened for.
            drawer: Component {
                PersonDrawer {
                    page: detail.context.orbit
                    rowId: detail.context.linkedInTable.card
                    opener: detail.context.handoffOpener
                    groupActions: detail.context.groupActions
                    linkedInBox: Component { CardLinkedIn { linkedIn: detail.context.linkedInCard } }
                    onClose: detail.context.linkedInTable.card = ""
                    onNotOpened: (link) => detail.context.orbit.notice.reportNotOpened(link)
                }
            }
        }
    }

    Component {
        id: setupPage
        SetupPage {
            page: detail.context.setup
            syncPage: detail.context.syncPage
        }
    }

    // People and Orbit: one page over the orbit model, pinned to the grid or the map, with the
    // person card (and its LinkedIn block) beside it.
    Component {
        id: orbitPage
        Item {
        objectName: "mac.page." + (keptPeople.pinned === "grid" ? "people" : "orbit")
        property alias shown: keptPage.shown
        // Named by the page's title for a screen reader, as the other pages' frames are.
        Accessible.name: keptPeople.title
        OrbitPage {
            id: keptPage
            Component.onCompleted: keptPeople.kept = keptPage
            makesCardAhead: detail.context.makesCardAhead
            makesMapAhead: true
            Accessible.name: keptPeople.title
            anchors.fill: parent
            page: detail.context.orbit
            pinned: keptPeople.pinned
            panes: detail.context.panes
            beforePairing: detail.context.beforePairing
            windowNoticeHeight: detail.noticeHeight
            signalsOffLine: Component {
                SignalsOffLine {
                    words: detail.context.firstOpen.words
                    onOpen: detail.context.firstOpen.openPermissions()
                }
            }
            emptyView: detail.context.firstOpen.showsNoPeople ? noAccessEmpty : null
            opener: detail.context.handoffOpener
            groupActions: detail.context.groupActions
            composeFromOrbit: detail.context.composeFromOrbit
            linkedInBox: Component { CardLinkedIn { linkedIn: detail.context.linkedInCard } }
            cardWidth: Recompute.on(detail.context.panes.kept, detail.context.panes.width("card"))
            cardDivider: Component {
                PaneDivider {
                    panes: detail.context.panes
                    pane: "card"
                    current: Recompute.on(detail.context.panes.kept, detail.context.panes.width("card"))
                }
            }
            onManageTags: detail.context.openSetupRow("tags")
            onOpenSources: detail.context.openSetupRow("permissions")
        }
        }
    }
    Component {
        id: noAccessEmpty
        NoAccessEmpty { firstOpen: detail.context.firstOpen }
    }

    Component {
        id: orbitPlaceholder
        OrbitPlaceholder {
            title: detail.context.selectionTitle
            // Asked after the switch settles, so the page change is not part of this one.
            Component.onCompleted: Qt.callLater(detail.context.requestOrbit)
        }
    }
}
