import QtQuick

// One Tab stop for a list of people however many it holds (the map's tray of the unplaced, an
// open cell's people): Tab comes to the person the keys were last on in it, or to its first
// while they are no longer in it, and the next Tab leaves the list; Up and Down go from person to
// person. The list's model says where a person is (`indexOf`). Each row's stop takes part:
// `activeFocusOnTab: ... && index === keys.index`, `arrived(...)` as it takes the keys, Up and
// Down handed to `step`; the row names its stop `keyStop`.
Item {
    id: keys
    required property ListView view
    /// The person the keys were last on in the list; empty before they came.
    property string keysOn: ""
    /// The row that is the list's Tab stop.
    property int index: 0
    visible: false

    function find() {
        const at = keys.keysOn.length > 0 ? keys.view.model.indexOf(keys.keysOn) : -1
        keys.index = at < 0 ? 0 : at
    }
    onKeysOnChanged: find()
    // The rows change (a person placed, the list made again): the person is found again.
    // A view being taken down no longer has its signals: it is not told.
    Connections {
        target: keys.view
        ignoreUnknownSignals: true
        function onCountChanged() { keys.find() }
    }
    Connections {
        target: keys.view.model
        ignoreUnknownSignals: true
        function onModelReset() { keys.find() }
        function onRowsMoved() { keys.find() }
        function onRowsChanged() { keys.find() }
    }

    function arrived(person: string, at: int) {
        keys.keysOn = person
        keys.view.positionViewAtIndex(at, ListView.Contain)
    }
    // The stop is handed on as the keys arrive: a focused item stays a Tab stop.
    function step(from: int, by: int, event: KeyEvent) {
        const to = from + by
        if (to < 0 || to >= keys.view.count) return
        event.accepted = true
        keys.view.positionViewAtIndex(to, ListView.Contain)
        const row = keys.view.itemAtIndex(to)
        if (row && row.keyStop) row.keyStop.forceActiveFocus(Qt.TabFocusReason)
    }
}
