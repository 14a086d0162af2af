pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyLinkedInViews

// Who the person is in the phone, after "Not them" or a link request: up to three people whose
// names suggest them, a search, keep as LinkedIn only, or skip. Every action moves the round on.
Column {
    id: panel
    required property LinkedInSheetsView sheets
    required property LinkedInRoundView round
    /// The panel's first stop, which takes the keys as it opens in the card's place.
    readonly property Item firstStop: (suggestions.count > 0 ? suggestions.itemAt(0) : panel.round.linking ? search : linkButton) as Item
    spacing: 12

    LinkedInText { text: panel.round.panelName; style: "body"; weight: Font.DemiBold }
    LinkedInText { visible: panel.round.suggestions.length > 0; text: panel.sheets.word("maybeOneOfThese"); style: "callout"; weight: Font.DemiBold }
    Repeater {
        id: suggestions
        model: panel.round.suggestions
        delegate: FocusButton {
            id: suggestion
            required property var modelData
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            contentItem: LinkedInText { text: suggestion.modelData.label; style: "callout"; color: Color.primary; Accessible.ignored: true }
            onClicked: panel.round.linkTo(modelData.id)
        }
    }
    LinkedInButton {
        id: linkButton
        objectName: "mac.linkedin.round.link"
        visible: !panel.round.linking
        look: "quiet"; text: panel.sheets.word("linkToContact")
        onClicked: panel.round.openSearch()
    }
    LinkedInSheetField {
        id: search
        objectName: "mac.linkedin.round.search"
        visible: panel.round.linking
        width: Math.min(panel.width, 420)
        placeholderText: panel.sheets.word("searchContacts")
        text: panel.round.query
        onTextChanged: panel.round.query = text
        onVisibleChanged: if (visible) forceActiveFocus()
        Component.onCompleted: if (visible) forceActiveFocus()
    }
    Repeater {
        model: panel.round.linking ? panel.round.found : []
        delegate: FocusButton {
            id: foundContact
            required property var modelData
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            contentItem: LinkedInText { text: foundContact.modelData.label; style: "callout"; color: Color.primary; Accessible.ignored: true }
            onClicked: panel.round.linkTo(modelData.id)
        }
    }
    Item {
        width: panel.width
        height: keep.height
        LinkedInButton { id: keep; objectName: "mac.linkedin.round.keep"; look: "quiet"; text: panel.sheets.word("keepLinkedInOnly"); onClicked: panel.round.keepLinkedInOnly() }
        LinkedInButton { anchors.right: parent.right; look: "quiet"; text: panel.sheets.word("skip"); onClicked: panel.round.panelSkip() }
    }
}
