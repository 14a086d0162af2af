import QtQuick
import PlimsyStyle

// The Me page: one card per row (the user's cards, iPhone & sync, the beta request while no phone
// is paired, About). An Alt-click on the build line unlocks the Setup page's Debug row and opens
// it. `page` is MacMePageModel.
DailyPage {
    id: root
    objectName: "mac.me"
    spacing: 12

    readonly property var words: page.words

    DailyText {
        style: "title2"
        weight: Font.Bold
        text: root.words.title
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Repeater {
        model: root.page.rows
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
                text: root.page.syncLine
            }
            MacButton {
                objectName: "mac.me.openSync"
                look: "quiet"
                text: root.words.openSyncSetup
                onClicked: root.page.openSync()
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
                onClicked: root.page.requestBeta()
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
                text: root.page.buildLine
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: root.page.buildLineClicked(false)
                MouseArea {
                    anchors.fill: parent
                    onClicked: (mouse) => root.page.buildLineClicked((mouse.modifiers & Qt.AltModifier) !== 0)
                }
                FocusStop { onActivated: root.page.buildLineClicked(false) }
            }
        }
    }
}
