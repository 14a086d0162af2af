import QtQuick
import PlimsyStyle
import PlimsyWindow

// The pair-flow sheet over the working layout: the walk-through with its Close button, at
// least 640 x 600, over a dimmed window. Closing it, or the phone's first sync, ends the pair flow.
// It is modal: the keys go into it when it opens (to the code field while it shows), Tab stays
// among its stops, and the window gives the keys back to what had them when it closes.
FocusScope {
    id: sheet

    required property FirstOpenModel firstOpen
    readonly property bool modal: true

    objectName: "mac.pairFlow"
    visible: firstOpen.showsPairFlow
    /// The sheet went because the phone paired and sent its first sync, not because it was closed.
    signal paired()
    onVisibleChanged: {
        if (visible) {
            loader.focus = true
            waitsForSync = true
            takeKeys()
        } else if (loader.activeFocus) {
            // Closing with the keys: the sheet holds them, not its hidden dialog, while the window
            // gives them back (to what opened it, or to the page shown), so a screen reader hears
            // no focus on the dialog as its walk-through goes.
            loader.focus = false
        }
    }
    // The phone's first sync ends a pair flow that is still open (closing the sheet ends the flow
    // first): told once for each time the sheet showed, whether the sync or something else hid
    // it first, and whether or not the pairing's own state has caught up.
    property bool waitsForSync: false
    readonly property bool syncEnded: firstOpen.model.pairFlowOpen && !firstOpen.showsPairFlow
    onSyncEndedChanged: {
        if (!syncEnded || !waitsForSync) return
        waitsForSync = false
        paired()
    }
    Component.onCompleted: {
        if (!visible) return
        waitsForSync = true
        takeKeys()
    }

    function holds(item) {
        for (let at = item; at; at = at.parent)
            if (at === sheet) return true
        return false
    }
    function takeKeys() {
        sheet.forceActiveFocus(Qt.PopupFocusReason)
        // The walk-through is made as the sheet shows: until it is, the sheet holds the keys
        // (the first stop after it would be outside).
        if (loader.status !== Loader.Ready) return
        // The code field while it shows, else the sheet's first stop.
        let first = null
        for (let at = sheet.nextItemInFocusChain(true), step = 0; at && sheet.holds(at) && step < 100;
             at = at.nextItemInFocusChain(true), ++step) {
            if (!at.visible || !at.enabled) continue
            if ("cursorPosition" in at) {
                first = at
                break
            }
            if (first === null) first = at
        }
        if (first) first.forceActiveFocus(Qt.TabFocusReason)
    }

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
        // Clicks, hovers and wheels outside the sheet stay here rather than reaching the pages below.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => wheel.accepted = true
        }
    }

    Rectangle {
        id: frame
        objectName: "mac.pairFlow.sheet"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, Math.max(640, Math.min(760, parent.width * 0.6)))
        height: Math.min(parent.height - 40, Math.max(600, parent.height * 0.85))
        radius: 12
        color: Color.bg
        border.width: 1
        border.color: Color.line
        clip: true
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.firstOpen.words.title

        Loader {
            id: loader
            anchors.fill: parent
            anchors.margins: 1
            focus: true
            // Made anew each time the sheet opens, so its own state starts closed.
            active: sheet.visible
            onLoaded: if (sheet.visible) sheet.takeKeys()
            sourceComponent: FirstOpenView {
                firstOpen: sheet.firstOpen
                closable: true
                onCloseRequested: sheet.firstOpen.closePairFlow()
            }
        }
    }

    Shortcut {
        sequence: "Escape"
        enabled: sheet.visible
        onActivated: sheet.firstOpen.closePairFlow()
    }
}
