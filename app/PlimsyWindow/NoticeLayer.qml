import QtQuick
import QtQuick.Templates as T
import PlimsyStyle
import PlimsyOrbitViews
import PlimsyReconnectViews
import PlimsyLinkedInViews
import PlimsyComposeViews
import PlimsyWindow

// The window's notice: what the last act said, drawn at the foot of the page area over every
// page, pane and popover of the window, and the one thing in the window that says it. Each page
// model keeps its own words (the People and Orbit pages' placing and hand-off outcomes, from a
// card on any page and before pairing too; Reconnect's act and its Undo; the LinkedIn page's
// outcome line; the Composer's hand-off; a crew's Message that copied its addresses; a web page
// that nothing could open, from the Me page, the beta card or LinkedIn's export guide); the layer
// shows the one said last on the page shown, and only on the page it was said on.
Item {
    id: noticeLayer
    required property WindowContext context
    /// Where across the layer the notice is centred.
    property real centre: width / 2
    /// How tall the notice is as drawn, for the page to keep its foot clear under it; 0: none.
    readonly property real drawnHeight: shown !== null ? notice.height : 0

    function pageOf(selection) { return selection === "orbit" ? "people" : selection }
    readonly property string page: pageOf(context.selection)

    // One page model's notice: whether it holds one, what changes each time it is said anew, and
    // how it is drawn.
    component Said: QtObject {
        id: said
        required property string name
        property bool live: false
        property string key: ""
        property Component view: null
        /// Drawn across the page's width rather than at its own.
        property bool wide: false
        /// How far up from the page's foot.
        property real inset: 16
        /// Whether the view shows itself again when its notice is said anew, so that it is told
        /// as a new one is.
        property bool showsItselfAgain: false
        // The page it was last said on, and when among the window's notices.
        property string saidOn: ""
        property int saidAt: -1
        property string toldKey: ""
        function follow() {
            if (!live || key === toldKey) return
            const again = noticeLayer.shown === said
            toldKey = key
            saidOn = noticeLayer.page
            saidAt = ++noticeLayer.sayings
            if (again && !showsItselfAgain) Qt.callLater(noticeLayer.sayAgain)
            if (noticeLayer.shown === said) keys.said()
        }
        onLiveChanged: follow()
        onKeyChanged: follow()
        Component.onCompleted: follow()
    }
    property int sayings: 0

    readonly property list<Said> sources: [
        Said {
            name: "orbit"
            live: noticeLayer.context.orbit !== null && noticeLayer.context.orbit.hasToast
            key: noticeLayer.context.orbit ? noticeLayer.context.orbit.toastSerial + "\u001f" + noticeLayer.context.orbit.toastText : ""
            showsItselfAgain: true
            view: Component { PlacingToast { page: noticeLayer.context.orbit } }
        },
        Said {
            name: "reconnect"
            live: noticeLayer.context.reconnect.hasToast
            key: noticeLayer.context.reconnect.toastID
            wide: true
            showsItselfAgain: true
            view: Component { ReconnectToastView { page: noticeLayer.context.reconnect } }
        },
        Said {
            name: "linkedIn"
            live: noticeLayer.context.linkedInTable !== null && noticeLayer.context.linkedInTable.toast !== ""
            key: noticeLayer.context.linkedInTable ? noticeLayer.context.linkedInTable.toast : ""
            wide: true
            // The toast keeps its own 16 points from the page's edges.
            inset: 0
            view: Component { LinkedInPageToast { page: noticeLayer.context.linkedInTable } }
        },
        Said {
            name: "compose"
            live: noticeLayer.context.compose.toast !== ""
            key: noticeLayer.context.compose.toast
            // Over the draft pane's send buttons.
            inset: 86
            view: Component { ComposeToast { line: noticeLayer.context.compose.toast } }
        },
        Said {
            name: "group"
            live: noticeLayer.context.groupActions.notice !== ""
            key: noticeLayer.context.groupActions.noticeSerial + "\u001f" + noticeLayer.context.groupActions.notice
            view: groupNotice
        },
        Said {
            name: "web"
            live: noticeLayer.context.webPages !== null && noticeLayer.context.webPages.notice !== ""
            key: noticeLayer.context.webPages ? noticeLayer.context.webPages.noticeSerial + "\u001f" + noticeLayer.context.webPages.notice : ""
            view: webNotice
        }
    ]

    // The notice said last on the page shown, or null.
    readonly property Said shown: {
        let last = null
        for (let i = 0; i < sources.length; ++i) {
            const said = sources[i]
            if (said.live && said.saidOn === page && (last === null || said.saidAt > last.saidAt)) last = said
        }
        return last
    }
    readonly property bool shows: shown !== null

    // The same notice said again is shown again, so that it is told as a new one is: once its
    // words are in place.
    function sayAgain() {
        notice.visible = false
        notice.visible = Qt.binding(() => notice.active)
    }

    // Over the popovers and sheets, which the window's overlay holds.
    parent: T.Overlay.overlay
    z: 1000000

    Loader {
        id: notice
        objectName: "mac.notice"
        readonly property bool wide: noticeLayer.shown !== null && noticeLayer.shown.wide
        readonly property Item drawn: item as Item
        width: wide ? noticeLayer.width - 32 : (drawn ? drawn.implicitWidth : 0)
        x: wide ? 16 : Math.max(0, Math.min(noticeLayer.width - width, Math.round(noticeLayer.centre - width / 2)))
        anchors.bottom: parent.bottom
        anchors.bottomMargin: noticeLayer.shown !== null ? noticeLayer.shown.inset : 0
        active: noticeLayer.shown !== null
        visible: active
        sourceComponent: noticeLayer.shown !== null ? noticeLayer.shown.view : null
    }

    // Gone with the keys in it, it gives them back to the control they were on as it was said.
    NoticeKeys {
        id: keys
        notice: notice
    }

    // A notice of a line and its Dismiss, for the window's own words.
    component LineNotice: Rectangle {
        id: line
        required property string words
        required property string name
        signal dismissed()
        objectName: name
        implicitWidth: Math.min(660, lineRow.implicitWidth + 32)
        implicitHeight: lineRow.implicitHeight + 16
        radius: 12
        color: Color.toast
        border.width: 1
        border.color: Color.toastLine
        Accessible.role: Accessible.AlertMessage
        Accessible.name: line.words
        Row {
            id: lineRow
            x: 16
            y: 8
            spacing: 12
            MacText {
                objectName: line.name + ".text"
                width: Math.min(implicitWidth, 660 - 32 - lineDismiss.implicitWidth - lineRow.spacing)
                textStyle: "callout"
                weight: Font.DemiBold
                wrapMode: Text.Wrap
                text: line.words
            }
            MacText {
                id: lineDismiss
                objectName: line.name + ".dismiss"
                color: Color.dim
                text: "\u00d7"
                Accessible.role: Accessible.Button
                Accessible.name: "Dismiss"
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -4
                    onClicked: line.dismissed()
                }
                FocusStop { onActivated: line.dismissed() }
            }
        }
    }

    // A crew's or group's Message that found nothing to open it: the addresses are copied.
    Component {
        id: groupNotice
        LineNotice {
            name: "mac.group.notice"
            words: noticeLayer.context.groupActions.notice
            onDismissed: noticeLayer.context.groupActions.dismissNotice()
        }
    }

    // A web page that nothing on this computer could open.
    Component {
        id: webNotice
        LineNotice {
            name: "mac.web.notice"
            words: noticeLayer.context.webPages.notice
            onDismissed: noticeLayer.context.webPages.dismissNotice()
        }
    }
}
