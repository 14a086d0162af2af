pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Controls
import QtQuick.Templates as T
import PlimsyStyle
import PlimsyWindow
import PlimsySyncViews
import PlimsyFirstRunViews

// The pages in three sections with the selected one marked and the counts beside four rows;
// the foot holds the user's own row above the first-run foot or the sync card.
Rectangle {
    id: sidebar
    required property WindowContext context

    objectName: "mac.sidebar"
    color: DesignTokens.sidebar

    // The rows in order, the user's own row last.
    readonly property var rowItems: {
        const items = []
        for (const group of context.sidebarGroups)
            for (const entry of group) items.push({ item: entry.item, title: entry.title })
        items.push({ item: "me", title: context.meItem.title })
        return items
    }
    /// The row the keys are on while the list has focus. Up and Down move it; every change of
    /// the page shown (a page command, a click, "Show me") brings it back to that page's row,
    /// also while the list keeps the keys.
    property string keyRow: context.selection
    Connections {
        target: sidebar.context
        function onSelectionChanged() { sidebar.keyRow = sidebar.context.selection }
    }

    // A stop: a control or a text field; a page's frame, the window or nothing is not.
    function isStop(item) {
        return item !== null && item.visible && (item.activeFocusOnTab || "cursorPosition" in item)
    }
    // Whether the item is in a popover or menu (the window's overlay), whose keys the window's
    // sheets and popovers look after.
    function inOverlay(item) {
        for (let at = item; at; at = at.parent)
            if (at === sidebar.T.Overlay.overlay) return true
        return false
    }
    /// Unless a stop or a popover has the keys by then, they come to the list, on the row of the
    /// page shown, or with `toPage` to the first stop of the page shown once it has one.
    function takeKeysIfLost(toPage) {
        Qt.callLater(() => {
            const at = sidebar.Window.activeFocusItem
            if (sidebar.isStop(at) || sidebar.inOverlay(at)) return
            const first = toPage === true ? sidebar.firstStopOfPage() : null
            if (first) {
                sidebar.keysToPageChosen(first)
                return
            }
            if (toPage === true) {
                pageKeysWait.begin(at)
                return
            }
            rowKeys.forceActiveFocus(Qt.OtherFocusReason)
        })
    }
    // A page shown still filling in (Home on a big book, just paired) has no stop yet: the keys
    // go on to the page's first stop once it has one, unless a key or a click took them
    // somewhere first; the list takes them only if the page has none within half a minute (a
    // screen reader hears no stop of the list in between).
    Timer {
        id: pageKeysWait
        interval: 50
        repeat: true
        property int tries: 0
        property Item lostOn: null
        function begin(at) {
            tries = 0
            lostOn = at
            restart()
        }
        onTriggered: {
            const at = sidebar.Window.activeFocusItem
            if (at !== lostOn && (sidebar.isStop(at) || sidebar.inOverlay(at))) {
                stop()
                return
            }
            const first = sidebar.firstStopOfPage()
            if (first === null && ++tries <= 600) return
            stop()
            if (first)
                sidebar.keysToPageChosen(first)
            else
                rowKeys.forceActiveFocus(Qt.OtherFocusReason)
        }
    }
    /// The pages' area beside the list. Keys lost with a sheet there that held them itself (one
    /// replaced by the page it showed) go to the first stop of the page shown, where the user
    /// asked to go.
    property Item pageArea: null
    function inPageArea(item) {
        for (let at = item; at; at = at.parent)
            if (at === sidebar.pageArea) return true
        return false
    }
    function firstStopOfPage() {
        if (!sidebar.pageArea) return null
        const first = sidebar.pageArea.nextItemInFocusChain(true)
        return first && sidebar.isStop(first) && sidebar.inPageArea(first) ? first : null
    }
    // Whether the stop shows while every pane of the page around it is at its start, as the
    // page opens: whole, or for a block that shows its own focused part (a grid, a map) its top,
    // as the window keeps what has the keys in sight. A stop further down would scroll the page
    // chosen away from its title as it took the keys.
    function showsAtPageTop(item) {
        for (let pane = item.parent; pane && pane !== sidebar.pageArea; pane = pane.parent) {
            if (!(pane instanceof Flickable)) continue
            const top = item.mapToItem(pane.contentItem, 0, 0).y - pane.originY
            const block = item.height > pane.height / 3
            if (block ? top >= pane.height : top + item.height > pane.height) return false
        }
        return true
    }
    // The keys lost with the page they were in go on to the page chosen: to its first stop when it
    // shows with the page at its top, else to the list on the row of that page, which opens at
    // its top (Tab goes on from there to the stop).
    function keysToPageChosen(first) {
        if (sidebar.showsAtPageTop(first))
            first.forceActiveFocus(Qt.TabFocusReason)
        else
            rowKeys.forceActiveFocus(Qt.OtherFocusReason)
    }
    /// After a page command, when the new page took no keys.
    function keepKeysAfterPageCommand() {
        takeKeysIfLost()
    }

    // The stop that last had the keys, or what took them without being one (a sheet that holds
    // them itself, as the first read's does, where Return presses "Show me"). When it goes away
    // with them (its page replaced, as by "Show me" or a page command, or the control itself
    // removed once used), they come to the list rather than to nothing.
    property Item lastStop: null
    // What last had the keys in the pages' area while they are in a sheet over the window (the
    // pair sheet over the first read's): when that sheet closes with its opener gone from the
    // page (the first read given way to the paired Home), the keys go on to the page shown, as
    // from a sheet of the page replaced by its page.
    property Item pageHeld: null
    property bool keysLeftThePage: false
    function pageHeldGone() {
        return sidebar.keysLeftThePage
               && (sidebar.pageHeld === null || !sidebar.pageHeld.visible || sidebar.pageHeld.Window.window === null)
    }
    // What took the keys as the window was made, before it told of a change.
    Component.onCompleted: Qt.callLater(() => {
        const at = sidebar.Window.activeFocusItem
        if (sidebar.lastStop === null && at !== null && at !== sidebar.Window.contentItem && !sidebar.inOverlay(at))
            sidebar.lastStop = at
        if (sidebar.pageHeld === null && sidebar.inPageArea(at)) sidebar.pageHeld = at
    })
    Connections {
        target: sidebar.Window.window
        function onActiveFocusItemChanged() {
            const at = sidebar.Window.activeFocusItem
            if (at && sidebar.inOverlay(at)) {
                sidebar.lastStop = null
                return
            }
            if (sidebar.inPageArea(at)) {
                sidebar.pageHeld = at
                sidebar.keysLeftThePage = false
            } else if (at === rowKeys) {
                sidebar.keysLeftThePage = false
            } else if (at !== null && at !== sidebar.Window.contentItem && sidebar.pageHeld !== null) {
                sidebar.keysLeftThePage = true
            }
            if (sidebar.isStop(at)) {
                sidebar.lastStop = at
                return
            }
            const had = sidebar.lastStop
            // What had the keys in the pages' area (a stop, or a sheet that held them itself) went
            // with them: the page it was part of gave way to the page shown ("Show me"), where the
            // keys go on. (A page command's own keys come to the list first.)
            const inPage = had !== null && sidebar.inPageArea(had)
            // A sheet over the window that had them closed, and what opened it did not take them
            // back (the card that opened the pair sheet went with the pairing): the page shown.
            const overThePage = had !== null && !sidebar.inPageArea(had) && sidebar.keysLeftThePage
            sidebar.lastStop = at !== null && at !== sidebar.Window.contentItem ? at : null
            if (had !== null) Qt.callLater(() => {
                if (had !== null && had.visible && had.Window.window !== null) return
                sidebar.takeKeysIfLost(inPage || overThePage)
            })
        }
    }

    // The rows are one list to the keys, as a sidebar list is: a Tab stop that Up and Down move
    // along (without wrapping), and Return or Space select the row it is on. The row the keys
    // are on draws the focus ring. The list covers the sidebar, where a screen reader shows it.
    Item {
        id: rowKeys
        objectName: "mac.sidebar.keys"
        anchors.fill: parent
        activeFocusOnTab: true
        readonly property int at: {
            for (let index = 0; index < sidebar.rowItems.length; ++index)
                if (sidebar.rowItems[index].item === sidebar.keyRow) return index
            return -1
        }
        // To a screen reader the list is the row the keys are on: its name, where it stands
        // among the rows, and whether its page is the one shown; moving changes the name, which
        // a reader speaks as it does for the focused item.
        Accessible.role: Accessible.ListItem
        Accessible.name: at >= 0 ? sidebar.rowItems[at].title + ", " + (at + 1) + " of " + sidebar.rowItems.length : ""
        /// Selectable to a screen reader, read when asked rather than set as the item is made (a state
        /// set then, before the name, is heard as a change of a nameless object).
        readonly property bool accessibleSelectable: true
        Accessible.selected: at >= 0 && sidebar.keyRow === sidebar.context.selection
        onActiveFocusChanged: if (activeFocus) {
            sidebar.keyRow = sidebar.context.selection
            sidebar.showKeyRow()
        }
        function move(step) {
            const next = Math.max(0, Math.min(sidebar.rowItems.length - 1, at + step))
            sidebar.keyRow = sidebar.rowItems[next].item
        }
        Keys.onPressed: (event) => {
            pageKeysWait.stop()
            event.accepted = false
        }
        Keys.onUpPressed: move(-1)
        Keys.onDownPressed: move(1)
        Keys.onReturnPressed: sidebar.context.selectItem(sidebar.keyRow)
        Keys.onEnterPressed: sidebar.context.selectItem(sidebar.keyRow)
        Keys.onSpacePressed: sidebar.context.selectItem(sidebar.keyRow)
    }

    // The rows above the foot, which is pinned to the sidebar's bottom: when they do not all fit
    // above it (a short window at the larger text sizes) they scroll clear of it, and the foot,
    // with the user's own row and where the phone stands, stays whole in sight.
    Flickable {
        id: scroller
        objectName: "mac.sidebar.rows"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: foot.top
        anchors.bottomMargin: 2
        contentHeight: sections.y + sections.implicitHeight + 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Controls.ScrollBar.vertical: Controls.ScrollBar {}

        Column {
            id: sections
            x: 8
            y: 8
            width: parent.width - 16
            spacing: 14

            Repeater {
                model: sidebar.context.sidebarGroups
                delegate: Column {
                    id: section
                    required property var modelData
                    width: sections.width
                    spacing: 2

                    Repeater {
                        model: section.modelData
                        delegate: SidebarRow {
                            required property var modelData
                            width: section.width
                            context: sidebar.context
                            item: modelData.item
                            title: modelData.title
                            symbol: modelData.symbol
                            help: modelData.help
                            keyCursor: rowKeys.activeFocus && sidebar.keyRow === modelData.item
                        }
                    }
                }
            }
        }
    }
    // The row the keys move to is scrolled into sight.
    function showKeyRow() {
        for (let at = 0; at < sections.children.length; ++at)
            for (let index = 0; index < sections.children[at].children.length; ++index) {
                const row = sections.children[at].children[index]
                if (row.objectName !== "mac.sidebar." + sidebar.keyRow) continue
                const top = row.mapToItem(sections, 0, 0).y + sections.y
                if (top < scroller.contentY)
                    scroller.contentY = Math.max(0, top - 4)
                else if (top + row.height > scroller.contentY + scroller.height)
                    scroller.contentY = Math.min(scroller.contentHeight - scroller.height,
                                                 top + row.height + 4 - scroller.height)
                return
            }
    }
    onKeyRowChanged: if (rowKeys.activeFocus) showKeyRow()

    Column {
        id: foot
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 8

        SidebarMeRow {
            width: parent.width
            context: sidebar.context
            keyCursor: rowKeys.activeFocus && sidebar.keyRow === "me"
        }

        // While no phone is paired, where the first run stands; afterwards the sync card.
        MacFirstFootView {
            width: parent.width
            visible: sidebar.context.firstRun.showsFoot
            firstRun: sidebar.context.firstRun
        }
        SyncFoot {
            width: parent.width
            visible: !sidebar.context.firstRun.showsFoot
            foot: sidebar.context.syncFoot
        }
    }
}
