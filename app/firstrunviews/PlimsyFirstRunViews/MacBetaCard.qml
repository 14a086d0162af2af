import QtQuick
import PlimsyStyle
import PlimsyDailyViews
import PlimsyFirstRunViews

// The first-run card: the Mac already knows who matters, sorting happens on the phone whose
// beta is by invitation; request the beta, pair now, or not now.
Rectangle {
    id: card

    /// The window's FirstRunModel.
    required property MacFirstRunModel firstRun
    readonly property var words: firstRun.words

    objectName: "mac.first.card"
    Accessible.role: Accessible.Grouping
    Accessible.name: words.cardTitle
    implicitHeight: Math.max(wordsColumn.implicitHeight, actions.implicitHeight) + 32
    radius: 12
    color: Color.surface

    // The gold bar over the leading edge, following the rounded corners, under the outline.
    Item {
        width: 4
        height: parent.height
        clip: true
        Rectangle {
            width: card.width
            height: card.height
            radius: card.radius
            color: Color.gold
        }
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: parent.radius
        border.width: 1
        border.color: Color.line
    }

    Column {
        id: wordsColumn
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, card.width - 20 - 16 - actions.width - 16)
        spacing: 4

        DailyText {
            objectName: "mac.first.card.title"
            width: parent.width
            style: "title3"
            weight: Font.Bold
            wraps: true
            text: card.words.cardTitle
        }
        DailyText {
            visible: !problem.visible
            width: parent.width
            style: "callout"
            color: Color.muted
            wraps: true
            textFormat: Text.StyledText
            text: card.words.cardBody
        }
        // What could not be read, rather than that it read who the user talks to.
        DailyText {
            id: problem
            objectName: "mac.first.card.problem"
            visible: text !== ""
            width: parent.width
            style: "callout"
            color: Color.warn
            wraps: true
            text: card.firstRun.readProblem
        }
    }

    Column {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        // 236 points, or as wide as the widest button's label at a larger text size: the words
        // beside it wrap rather than the labels running past their buttons.
        width: Math.max(236, request.implicitWidth, pair.implicitWidth)
        spacing: 8

        MacButton {
            id: request
            objectName: "mac.first.card.request"
            width: parent.width
            look: "pink"
            small: true
            text: card.words.requestBeta
            onClicked: card.firstRun.requestBeta()
        }
        DailyText {
            width: parent.width
            style: "caption"
            color: Color.muted
            wraps: true
            horizontalAlignment: Text.AlignHCenter
            text: card.words.requestFine
        }
        MacButton {
            id: pair
            objectName: "mac.first.card.pair"
            width: parent.width
            look: "quiet"
            text: card.words.pairNow
            onClicked: card.firstRun.pairNow()
        }
        DailyLink {
            objectName: "mac.first.card.notNow"
            anchors.horizontalCenter: parent.horizontalCenter
            color: Color.gold
            text: card.words.notNow
            onClicked: card.firstRun.dismissCard()
        }
    }
}
