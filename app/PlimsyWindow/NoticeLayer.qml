import QtQuick
import QtQuick.Templates as T
import PlimsyStyle
import PlimsyOrbitViews
import PlimsyReconnectViews
import PlimsyLinkedInViews
import PlimsyComposeViews
import PlimsyWindow

// The window's notice: what the last act said, drawn at the foot of the page area over every
// page, pane and popover of the window, and the one thing in the window that says it. The
// window's notices (WindowNotices, the context's `notices`) number each page model's sayings and
// decide which one the page shown shows; here each source has only its view and its place. A
// new page model that speaks is taken there by its saying and given its view here.
Item {
    id: noticeLayer
    required property WindowContext context
    /// Where across the layer the notice is centred.
    property real centre: width / 2
    /// How tall the notice is as drawn, for the page to keep its foot clear under it; 0: none.
    readonly property real drawnHeight: shown !== null ? notice.height : 0
    /// The room a page leaves at its foot for the notice, from the notice's top down, with a gap
    /// above it: a list's last row scrolls clear of it; 0 while none shows.
    readonly property real footRoom: shown !== null ? Math.max(0, height - notice.y) + 8 : 0

    // How one source's notice is drawn: told as it comes into view (`view`), or, come back into
    // view with its page after it was told, shown without being told again (`quiet`).
    component Said: QtObject {
        required property string name
        property Component view: null
        property Component quiet: null
        /// Drawn across the page's width rather than at its own.
        property bool wide: false
        /// How far up from the page's foot.
        property real inset: 16
    }

    readonly property list<Said> sources: [
        Said {
            name: "orbit"
            view: Component { PlacingToast { notice: noticeLayer.context.orbit.notice } }
            quiet: Component { PlacingToast { notice: noticeLayer.context.orbit.notice; Accessible.role: Accessible.StaticText } }
        },
        Said {
            name: "reconnect"
            wide: true
            view: Component { ReconnectToastView { page: noticeLayer.context.reconnect } }
            quiet: Component { ReconnectToastView { page: noticeLayer.context.reconnect; Accessible.role: Accessible.StaticText } }
        },
        Said {
            name: "linkedIn"
            wide: true
            // The toast keeps its own 16 points from the page's edges.
            inset: 0
            view: Component { LinkedInPageToast { page: noticeLayer.context.linkedInTable } }
            quiet: Component { LinkedInPageToast { page: noticeLayer.context.linkedInTable; Accessible.role: Accessible.StaticText } }
        },
        Said {
            name: "compose"
            // Over the draft pane's send buttons.
            inset: 86
            view: Component { ComposeToast { line: noticeLayer.context.compose.toast } }
            quiet: Component { ComposeToast { line: noticeLayer.context.compose.toast; Accessible.role: Accessible.StaticText } }
        },
        Said {
            name: "group"
            view: Component { GroupNotice {} }
            quiet: Component { GroupNotice { Accessible.role: Accessible.StaticText } }
        },
        Said {
            name: "web"
            view: Component { WebNotice {} }
            quiet: Component { WebNotice { Accessible.role: Accessible.StaticText } }
        }
    ]

    readonly property WindowNotices notices: context.notices
    // The source whose notice the page shown shows, or null; and whether it shows only to be seen
    // again, told already.
    property Said shown: null
    property bool quiet: false
    readonly property bool shows: shown !== null

    // Each saying is told as it comes into view, the same words said again too; one told already
    // that only comes back into view with its page is not told again. A new saying of the notice
    // drawn and told is the same view shown again (hidden and shown at once, which a reader hears
    // as it comes into view): made anew, its items were nearly half of a click's work on the
    // window's thread. With the keys in it, it is made anew, and they go back where they were.
    property string drawnSource: ""
    property int drawnSaying: 0
    function follow() {
        const name = notices.shown
        const saying = notices.saying
        if (name === drawnSource && saying === drawnSaying) return
        const again = name === drawnSource && shown !== null && !quiet && notices.fresh &&
                      notice.drawn !== null && !keys.holdsKeys()
        drawnSource = name
        drawnSaying = saying
        if (again) {
            keys.said()
            notice.retelling = true
            notice.retelling = false
            return
        }
        shown = null
        quiet = !notices.fresh
        for (let i = 0; i < sources.length; ++i)
            if (sources[i].name === name) shown = sources[i]
        if (shown !== null && !quiet) keys.said()
    }
    Connections {
        target: noticeLayer.notices
        function onShownChanged() { noticeLayer.follow() }
    }
    Component.onCompleted: follow()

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
        // Set and cleared at once to show the view drawn again, so that it is told again; its
        // own items keep their bindings (a view's own `visible` among them).
        property bool retelling: false
        visible: active && !retelling
        sourceComponent: noticeLayer.shown === null ? null : noticeLayer.quiet ? noticeLayer.shown.quiet : noticeLayer.shown.view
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
    component GroupNotice: LineNotice {
        name: "mac.group.notice"
        words: noticeLayer.context.groupActions.notice
        onDismissed: noticeLayer.context.groupActions.dismissNotice()
    }

    // A web page that nothing on this computer could open.
    component WebNotice: LineNotice {
        name: "mac.web.notice"
        words: noticeLayer.context.webPages.notice
        onDismissed: noticeLayer.context.webPages.dismissNotice()
    }
}
