import QtQuick
import PlimsyStyle
import PlimsyWindow
import PlimsySyncViews
import PlimsyDailyViews
import PlimsySetupViews
import PlimsyReconnectViews

// The detail column: the page the selection names. Pages that are not built yet are titled
// frames; People and Orbit share the orbit model, made when either first shows. The Setup page
// shows the Sync page in its content column at its sync row.
Rectangle {
    id: detail
    required property WindowContext context

    objectName: "mac.detail"
    color: Color.bg

    Loader {
        anchors.fill: parent
        sourceComponent: {
            const page = detail.context.selection
            if ((page === "people" || page === "orbit") && !detail.context.hasOrbit) return orbitPlaceholder
            if (page === "setup") return setupPage
            if (page === "reconnect") return reconnectPage
            if (page in detail.dailyPages) return detail.dailyPages[page]
            return pageFrame
        }
    }

    Component {
        id: pageFrame
        PageFrame {
            id: frame
            page: detail.context.selection
            title: detail.context.selectionTitle

            // People and Orbit say when the people were read without the message and call
            // signals, and what would bring people when none could be read.
            Column {
                readonly property bool peoplePage: frame.page === "people" || frame.page === "orbit"
                width: parent.width
                spacing: 12
                visible: peoplePage

                SignalsOffLine {
                    visible: detail.context.firstOpen.showsSignalsOff
                    words: detail.context.firstOpen.words
                    onOpen: detail.context.firstOpen.openPermissions()
                }
                NoAccessEmpty {
                    width: parent.width
                    visible: detail.context.firstOpen.showsNoPeople
                    firstOpen: detail.context.firstOpen
                }
            }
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
            table: pageFrame
            placeholder: orbitPlaceholder
        }
    }

    Component { id: reconnectPage; ReconnectPage { page: detail.context.reconnect } }

    Component {
        id: setupPage
        SetupPage {
            page: detail.context.setup
            syncPage: detail.context.syncPage
        }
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
