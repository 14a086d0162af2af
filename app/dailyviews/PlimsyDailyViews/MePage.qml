import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// The Me page: one card per row (the user's cards, iPhone & sync, the beta request while no phone
// is paired, About). An Alt-click on the build line unlocks the Setup page's Debug row and opens
// it. `page` is MacMePageModel.
DailyPage {
    id: root
    objectName: "mac.me"
    spacing: 12

    readonly property MacMePageModel me: page as MacMePageModel
    readonly property var words: me.words

    DailyText {
        style: "title2"
        weight: Font.Bold
        text: root.words.title
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Repeater {
        model: root.me.rows
        delegate: DailyCard {
            id: card
            required property var modelData
            objectName: "mac.me." + modelData.id

            DailyText { style: "headline"; text: card.modelData.title }

            Loader {
                width: parent.width
                sourceComponent: card.modelData.id === "cards" ? cardsRow
                               : card.modelData.id === "sync" ? syncRow
                               : card.modelData.id === "requestBeta" ? requestBetaRow : aboutRow
            }
        }
    }

    // Each card's content under its title.
    Component {
        id: cardsRow
        DailyText {
            style: "callout"
            color: Color.muted
            wraps: true
            text: root.words.cardsOnIPhone
        }
    }
    Component {
        id: syncRow
        Column {
            spacing: 8
            DailyText {
                objectName: "mac.me.sync.line"
                width: parent.width
                style: "callout"
                color: Color.muted
                wraps: true
                text: root.me.syncLine
            }
            MacButton {
                objectName: "mac.me.openSync"
                look: "quiet"
                text: root.words.openSyncSetup
                onClicked: root.me.openSync()
            }
        }
    }
    Component {
        id: requestBetaRow
        Column {
            spacing: 8
            MacButton {
                objectName: "mac.me.requestBeta"
                look: "pink"
                small: true
                text: root.words.requestBeta
                onClicked: root.me.requestBeta()
            }
            DailyText {
                width: parent.width
                style: "caption"
                color: Color.muted
                wraps: true
                text: root.words.requestFine
            }
        }
    }
    Component {
        id: aboutRow
        Item {
            implicitHeight: buildLine.implicitHeight
            DailyText {
                id: buildLine
                objectName: "mac.me.buildLine"
                // Wraps at a space, or within the build's hash when that alone is too wide.
                width: parent.width
                wraps: true
                style: "callout"
                color: Color.muted
                text: root.me.buildLine
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: root.me.buildLineClicked(false)
                MouseArea {
                    anchors.fill: parent
                    onClicked: (mouse) => root.me.buildLineClicked((mouse.modifiers & Qt.AltModifier) !== 0)
                }
                FocusStop { onActivated: root.me.buildLineClicked(false) }
            }
        }
    }
}
