import QtQuick
import QtQuick.Templates as T
import PlimsyOrbitViews
import PlimsyWindow

// The window's notice: what the last act of the People and Orbit pages' model said (a placing or
// label edit, a change not saved yet, a hand-off nothing on this computer could open, from a card
// on any page and before pairing too), drawn at the foot of the page area over every page, pane
// and popover of the window. It belongs to the page it was said on and shows while that page does
// (People and Orbit are one).
Item {
    id: noticeLayer
    required property WindowContext context
    /// Where across the layer the notice is centred.
    property real centre: width / 2
    /// How tall the notice is as drawn, for the page to keep its foot clear under it; 0: none.
    readonly property real drawnHeight: shows ? notice.height : 0

    readonly property MacOrbitModel orbit: context.orbit
    readonly property bool shows: orbit !== null && orbit.hasToast && pageOf(context.selection) === saidOn

    function pageOf(selection) { return selection === "orbit" ? "people" : selection }
    // The page the notice shown was said on, and what it said then.
    property string saidOn
    property int toldSerial: -1
    property string toldText
    function follow() {
        if (!orbit || !orbit.hasToast) return
        if (orbit.toastSerial === toldSerial && orbit.toastText === toldText) return
        toldSerial = orbit.toastSerial
        toldText = orbit.toastText
        saidOn = pageOf(context.selection)
    }
    onOrbitChanged: follow()
    Connections {
        target: noticeLayer.orbit
        function onPlacingChanged() { noticeLayer.follow() }
    }

    // Over the popovers and sheets, which the window's overlay holds.
    parent: T.Overlay.overlay
    z: 1000000

    Loader {
        id: notice
        x: Math.max(0, Math.min(noticeLayer.width - width, Math.round(noticeLayer.centre - width / 2)))
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        active: noticeLayer.shows
        visible: active
        sourceComponent: PlacingToast { page: noticeLayer.context.orbit }
    }
}
