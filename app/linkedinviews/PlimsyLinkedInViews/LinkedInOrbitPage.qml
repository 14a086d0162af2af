import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText
import PlimsyLinkedInViews

// The LinkedIn page once connections exist: the title, the Match & update button and the counts;
// the search with Clear, the filter chips and the sort menu; the selection bar while rows are
// ticked; the table; the hint; the toast over the bottom. Escape clears the ticked rows. The
// review sheets and the person card's drawer are presented from the page model's flags at the
// spots named below.
FocusScope {
    id: pageRoot
    required property LinkedInPageView page
    /// Whether the window says the page's toast, over its panes and sheets; else the page draws
    /// it itself.
    property bool windowNotice: false
    /// The room the window's notice takes at the page's foot: the hint and the table stand above it.
    property real noticeRoom: 0
    // The room kept: the notice's while the page shows; while it is kept out of sight, what it was
    // as the page went (the notice then is the page shown's, and laying this page out again for
    // it at every placing there would remake its table's rows under that page).
    property real roomKept: 0
    onNoticeRoomChanged: if (shown) roomKept = noticeRoom
    onShownChanged: if (shown) roomKept = noticeRoom
    Component.onCompleted: roomKept = noticeRoom

    /// False while the window keeps the page, out of sight, as another page shows (set once the
    /// page is out of the window, or back in it): its table takes in no change of its rows
    /// meanwhile, and shows again at its top, as a page made anew would.
    property bool shown: true

    objectName: "mac.linkedin.page"
    Accessible.role: Accessible.Pane
    Accessible.name: page.title
    focus: true
    Keys.onEscapePressed: page.clearSelection()
    // Come in place of the import guide with the keys (back from the file dialog), the page hands
    // them on to where the import goes on: Match & update, else the search. The matches are
    // worked out after the connections show: while the keys wait untouched in the search,
    // Match & update takes them as it comes.
    onActiveFocusChanged: if (activeFocus) Qt.callLater(pageRoot.keysOnward)
    property bool keysAwaitMatch: false
    function keysOnward() {
        if (pageRoot.Window.activeFocusItem !== pageRoot) return
        if (matchButton.visible && matchButton.enabled) {
            matchButton.forceActiveFocus(Qt.TabFocusReason)
        } else {
            search.forceActiveFocus(Qt.TabFocusReason)
            keysAwaitMatch = search.activeFocus
        }
    }
    Connections {
        target: matchButton
        enabled: pageRoot.keysAwaitMatch
        function onVisibleChanged() {
            pageRoot.keysAwaitMatch = false
            if (matchButton.visible && search.activeFocus && search.text === "")
                matchButton.forceActiveFocus(Qt.TabFocusReason)
        }
    }
    Connections {
        target: search
        enabled: pageRoot.keysAwaitMatch
        function onActiveFocusChanged() { if (!search.activeFocus) pageRoot.keysAwaitMatch = false }
        function onTextEdited() { pageRoot.keysAwaitMatch = false }
    }

    // The drawer's pane: the person card opens here while `page.card` is set. Its width is the
    // card pane's, kept with People and Orbit; `paneDivider` resizes it from its leading edge.
    property Component drawer: null
    property real paneWidth: 300
    property Component paneDivider: null
    readonly property bool wide: width - paneWidth >= 520
    readonly property bool drawerOpen: page.card !== "" && drawer !== null

    Item {
        id: column
        width: pageRoot.wide && pageRoot.drawerOpen ? pageRoot.width - pageRoot.paneWidth : pageRoot.width
        height: pageRoot.height

        Column {
            id: top
            x: 22
            y: 22
            width: column.width - 44
            spacing: 12

            // Header line: the title with Match & update, and the counts at the right; when they
            // do not fit side by side, the counts go under the title, wrapping.
            Item {
                id: header
                readonly property bool oneLine: !count.visible
                                                || titleRow.implicitWidth + 16 + count.implicitWidth <= width
                width: top.width
                height: oneLine ? Math.max(titleRow.height, count.visible ? count.height : 0)
                                : titleRow.height + 4 + count.height
                Row {
                    id: titleRow
                    y: (header.oneLine ? header.height - height : 0) / 2
                    spacing: 12
                    LinkedInText {
                        id: titleText
                        anchors.verticalCenter: parent.verticalCenter
                        text: pageRoot.page.title
                        style: "title"
                        weight: Font.Bold
                    }
                    LinkedInButton {
                        id: matchButton
                        objectName: "mac.linkedin.matchUpdate"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: pageRoot.page.matchUpdateTitle !== ""
                        look: "pinkOutline"
                        text: pageRoot.page.matchUpdateTitle
                        onClicked: pageRoot.page.openMatchUpdateRound()
                    }
                }
                LinkedInText {
                    id: count
                    objectName: "mac.linkedin.count"
                    visible: pageRoot.page.hasConnections
                    width: Math.min(implicitWidth, header.width)
                    x: header.oneLine ? header.width - width : 0
                    y: header.oneLine ? (header.height - height) / 2 : titleRow.height + 4
                    text: pageRoot.page.countLine
                    style: "callout"
                    color: Color.muted
                    wraps: true
                }
            }
            LinkedInText {
                objectName: "mac.linkedin.noFileYet"
                visible: !pageRoot.page.hasConnections
                width: top.width
                text: pageRoot.page.noFileYet
                style: "callout"
                color: Color.muted
                wraps: true
            }

            // Filter bar: the search, then the chips, wrapping onto further lines as needed.
            Flow {
                id: filterBar
                visible: pageRoot.page.hasConnections
                width: top.width
                spacing: 8
                Row {
                    spacing: 8
                    LinkedInField {
                        id: search
                        objectName: "mac.linkedin.search"
                        width: 290 * Plimsy.textScale
                        placeholderText: pageRoot.page.searchPrompt
                        text: pageRoot.page.search
                        onTextEdited: pageRoot.page.search = text
                    }
                    LinkedInButton {
                        objectName: "mac.linkedin.clear"
                        anchors.verticalCenter: parent.verticalCenter
                        look: "quiet"
                        text: pageRoot.page.word("clear")
                        enabled: pageRoot.page.clearEnabled
                        onClicked: pageRoot.page.clearFilter()
                    }
                }
                Repeater {
                    model: pageRoot.page.chipsOne
                    LinkedInFilterPill { required property var modelData; page: pageRoot.page; chip: modelData }
                }
                Repeater {
                    model: pageRoot.page.chipsTwo
                    LinkedInFilterPill { required property var modelData; page: pageRoot.page; chip: modelData }
                }
                LinkedInFilterPill {
                    page: pageRoot.page
                    chip: ({ id: "sort", title: pageRoot.page.sortLabel, on: false,
                             choices: pageRoot.page.sortChoices.map(label => ({ label: label, value: label })) })
                }
            }

            Loader {
                id: selectionBar
                width: top.width
                active: pageRoot.page.tickedCount > 0
                visible: active
                sourceComponent: LinkedInSelectionBar { page: pageRoot.page }
            }
        }

        LinkedInTable {
            id: table
            visible: pageRoot.page.hasConnections
            x: 22
            y: top.y + top.height + 12
            width: column.width - 44
            height: Math.max(0, hint.y - 12 - y)
            page: pageRoot.page
            shown: pageRoot.shown
        }
        LinkedInText {
            id: hint
            objectName: "mac.linkedin.hint"
            visible: pageRoot.page.hasConnections
            x: 22
            y: column.height - 12 - height - pageRoot.roomKept
            width: column.width - 44
            text: pageRoot.page.word("hint")
            Accessible.name: pageRoot.page.word("hintSpoken")
            // Whole, over two lines where one is too short (the larger text sizes).
            wraps: true
            style: "caption"
            color: Color.muted
        }
        Loader {
            width: column.width
            anchors.bottom: parent.bottom
            active: !pageRoot.windowNotice
            sourceComponent: LinkedInPageToast { page: pageRoot.page }
        }
    }

    // The person card's drawer: beside the column on a wide page, over its right side otherwise.
    Loader {
        id: drawerLoader
        objectName: "mac.linkedin.drawer"
        active: pageRoot.drawerOpen
        x: pageRoot.width - pageRoot.paneWidth
        width: pageRoot.paneWidth
        height: pageRoot.height
        sourceComponent: pageRoot.drawer
        Keys.onEscapePressed: pageRoot.page.card = ""
    }
    Loader {
        anchors.right: drawerLoader.left
        height: pageRoot.height
        active: pageRoot.drawerOpen && pageRoot.paneDivider !== null
        sourceComponent: pageRoot.paneDivider
    }

    // The review sheets, each presented while its field of the page model says so, with fresh
    // state of its own every time it opens; closing one writes back only its field.
    LinkedInReviewSheets {
        anchors.fill: parent
        sheets: pageRoot.page.sheets
    }
}
