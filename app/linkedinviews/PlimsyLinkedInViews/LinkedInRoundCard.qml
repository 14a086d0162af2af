pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyLinkedInViews

// One card of the round: what LinkedIn knows, what the phone contact would get, who the phone
// contact is; the answers with their keys; the reconnect line; the foot.
Column {
    id: card
    required property LinkedInSheetsView sheets
    required property LinkedInRoundView round
    /// The card's first stop, which a screen reader hears whose card it is on.
    readonly property Item firstStop: whoStop
    spacing: 12

    Row {
        id: boxes
        spacing: 12
        readonly property real boxWidth: (card.width - 24) / 3
        readonly property real boxHeight: Math.max(130, linkedInBox.implicitHeight, changesBox.implicitHeight, phoneBox.implicitHeight) + 24
        Item {
            width: boxes.boxWidth; height: boxes.boxHeight
            ShapeBox { anchors.fill: parent; radius: 12; fillColor: Color.surface2 }
            Column {
                id: linkedInBox
                x: 12; y: 12; width: parent.width - 24; spacing: 4
                LinkedInText { text: card.sheets.word("onLinkedIn"); style: "caption"; weight: Font.DemiBold; color: Color.muted }
                // The card's first stop, which takes the keys with each next question: a screen
                // reader hears where the round stands and whose card it is ("5 of 908: Mateo
                // Iyer"), and then what LinkedIn knows of them.
                Item {
                    objectName: "mac.linkedin.round.who"
                    width: who.implicitWidth
                    height: who.implicitHeight
                    Accessible.role: Accessible.Heading
                    Accessible.name: card.round.progress + ": " + card.round.name
                    Accessible.description: card.round.companyTitle
                    Row {
                        id: who
                        spacing: 4
                        LinkedInText { text: card.round.name; style: "body"; weight: Font.DemiBold; Accessible.ignored: true }
                        LinkedInMark { blue: true; anchors.verticalCenter: parent.verticalCenter }
                    }
                    FocusStop { id: whoStop; controlRadius: 4 }
                }
                LinkedInText { width: parent.width; text: card.round.companyTitle; style: "callout"; color: Color.muted; wraps: true }
                LinkedInText { width: parent.width; text: card.round.known; style: "caption"; color: Color.muted; wraps: true }
                LinkedInPills { width: parent.width; pills: card.round.pills; spoken: card.round.pillsSpoken; onLegend: card.round.showLegend() }
            }
        }
        Item {
            width: boxes.boxWidth; height: boxes.boxHeight
            ShapeBox { anchors.fill: parent; radius: 12; fillColor: Color.surface2 }
            Column {
                id: changesBox
                x: 12; y: 12; width: parent.width - 24; spacing: 4
                LinkedInText { width: parent.width; text: card.round.changesTitle; style: "caption"; weight: Font.DemiBold; color: Color.muted; wraps: true }
                LinkedInText { visible: card.round.fields.length === 0; text: card.sheets.word("none"); style: "callout"; color: Color.muted }
                Repeater {
                    model: card.round.fields
                    delegate: LinkedInCheckLine {
                        required property var modelData
                        objectName: "mac.linkedin.round.field." + modelData.word
                        width: changesBox.width
                        on: modelData.ticked
                        text: modelData.name + ": " + modelData.change + (modelData.kept !== "" ? " " + modelData.kept : "")
                        onToggled: (on) => card.round.setTicked(modelData.word, on)
                    }
                }
            }
        }
        Item {
            width: boxes.boxWidth; height: boxes.boxHeight
            ShapeBox { anchors.fill: parent; radius: 12; fillColor: Color.surface2 }
            Column {
                id: phoneBox
                x: 12; y: 12; width: parent.width - 24; spacing: 4
                LinkedInText { text: card.round.phoneTitle; style: "caption"; weight: Font.DemiBold; color: Color.muted }
                LinkedInText { visible: !card.round.phoneFound; width: parent.width; text: card.sheets.word("notFoundHere"); style: "callout"; color: Color.muted; wraps: true }
                LinkedInText { visible: card.round.phoneFound; text: card.round.phoneName; style: "body"; weight: Font.DemiBold }
                Repeater {
                    model: card.round.phoneLines
                    delegate: LinkedInText { required property string modelData; text: modelData; style: "callout"; color: Color.muted }
                }
                LinkedInText { visible: card.round.phoneNumber !== ""; text: card.round.phoneNumber; style: "caption"; color: Color.muted }
                LinkedInText { visible: card.round.twoCards !== ""; text: card.round.twoCards; style: "caption"; weight: Font.DemiBold; color: Color.muted }
                Repeater {
                    model: card.round.otherCards
                    delegate: FocusButton {
                        id: otherCard
                        required property var modelData
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        contentItem: LinkedInText { text: otherCard.modelData.label; style: "callout"; color: Color.primary }
                        onClicked: card.round.linkTo(modelData.id)
                    }
                }
            }
        }
    }
    Flow {
        visible: card.round.isMatch
        width: parent.width
        spacing: 8
        LinkedInKeyButton { objectName: "mac.linkedin.round.sameUpdate"; look: "pink"; small: true; text: card.sheets.word("sameUpdate"); keys: [card.sheets.word("keyUp"), card.sheets.word("keyY")]; onClicked: card.round.sameUpdate() }
        LinkedInKeyButton { objectName: "mac.linkedin.round.sameSkip"; look: "quiet"; text: card.sheets.word("sameSkip"); keys: [card.sheets.word("keyShiftUp"), card.sheets.word("keyRight")]; onClicked: card.round.sameSkip() }
        LinkedInKeyButton { objectName: "mac.linkedin.round.not"; look: "quiet"; text: card.sheets.word("notThemPlain"); keys: [card.sheets.word("keyDown"), card.sheets.word("keyN")]; onClicked: card.round.notThem() }
        LinkedInKeyButton { objectName: "mac.linkedin.round.skip"; look: "quiet"; text: card.sheets.word("skip"); keys: [card.sheets.word("keyLeft"), card.sheets.word("keyQ")]; onClicked: card.round.skip() }
        LinkedInKeyButton { objectName: "mac.linkedin.round.link"; look: "quiet"; text: card.sheets.word("linkToContact"); keys: [card.sheets.word("keyCtrlF")]; onClicked: card.round.link() }
    }
    Flow {
        visible: !card.round.isMatch
        width: parent.width
        spacing: 8
        LinkedInKeyButton { objectName: "mac.linkedin.round.update"; look: "pink"; small: true; text: card.sheets.word("updatePhoneContact"); keys: [card.sheets.word("keyUp"), card.sheets.word("keyY")]; onClicked: card.round.update() }
        LinkedInKeyButton { objectName: "mac.linkedin.round.skipUpdate"; look: "quiet"; text: card.sheets.word("skipUpdate"); keys: [card.sheets.word("keyLeft")]; onClicked: card.round.skipUpdate() }
        LinkedInButton { objectName: "mac.linkedin.round.undo"; visible: card.round.undoShown; look: "quiet"; text: card.sheets.word("undoAuto"); onClicked: card.round.undoAuto() }
    }
    LinkedInRoundReconnectLine { sheets: card.sheets; round: card.round }
}
