import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyComposeViews
import PlimsyOrbitViews

// The person card beside the grid or map: one scrolling column of the head, the phone-only
// note, how the user knows them, the facts, the hand-offs, the Type lines, the LinkedIn box, the
// labels (editors, or read-only with a reason), numbers and addresses, group chats, crews and
// why they rank. The row is the placing state's, by id, so every edit redraws the card.
Rectangle {
    id: drawer
    /// The orbit page model.
    required property MacOrbitModel page
    /// The person shown.
    required property string rowId
    /// Whether the Type section shows (not while the first-run screens stand in).
    property bool showsPlacing: true
    /// The application's hand-off opener and the window's group actions; none: inert.
    property HandoffOpener opener: null
    property GroupActions groupActions: null
    /// The LinkedIn box of the person, given the card model; none: nothing drawn.
    property Component linkedInBox: null
    signal close()
    /// Nothing on this computer could open a hand-off link of the card.
    signal notOpened(string link)

    readonly property alias card: cardModel

    objectName: "mac.orbit.drawer"
    color: Color.sheet
    Accessible.role: Accessible.Pane
    Accessible.name: cardModel.name

    PersonCardModel {
        id: cardModel
        page: drawer.page
        rowId: drawer.rowId
        groupActions: drawer.groupActions
    }

    // A closed card drops an unsaved draft, as a card made anew would.
    onVisibleChanged: if (!visible) contextBlock.editing = false

    function open(url) {
        if (drawer.opener && drawer.opener.open(url)) drawer.openingLink = url
    }
    // The link this card last handed the opener, which other views share: only its answer is
    // this card's to tell.
    property string openingLink
    Connections {
        target: drawer.opener
        function onFinished(link, opened) {
            if (link !== drawer.openingLink) return
            drawer.openingLink = ""
            if (!opened) drawer.notOpened(link)
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Controls.ScrollBar.vertical: Controls.ScrollBar { policy: Controls.ScrollBar.AlwaysOn }

        Column {
            id: column
            x: 16
            y: 16
            width: drawer.width - 32
            spacing: 12

            CardHead {
                width: column.width
                card: cardModel
                // Escape is the card's unless an editor or popover of the page has it.
                escapeCloses: !contextBlock.editing && drawer.page.labels.editorRow.length === 0
                              && drawer.page.picker.pickerRow.length === 0 && drawer.page.picker.kindAskRow.length === 0
                onClose: drawer.close()
            }
            OrbitText {
                objectName: "mac.orbit.drawer.phoneOnly"
                visible: cardModel.phoneOnly
                width: column.width
                style: "caption"
                color: Color.dim
                wraps: true
                text: "Only on your iPhone \u2014 no card on this Mac."
            }
            CardContextBlock {
                id: contextBlock
                width: column.width
                card: cardModel
            }
            CardFacts {
                width: column.width
                card: cardModel
                showsSignals: drawer.page.readWithSignals
            }
            HandoffButtons {
                width: column.width
                card: cardModel
                onOpen: url => drawer.open(url)
            }
            CardHeading {
                objectName: "mac.orbit.drawer.typeHeading"
                visible: drawer.showsPlacing
                text: "Type"
            }
            CardTypeLines {
                visible: drawer.showsPlacing
                width: column.width
                card: cardModel
            }
            // The LinkedIn box goes here; it draws nothing for people without a connection. Made on
            // the frame after the card's first, as the lists below are.
            AfterAFrame { id: linkedInFrame }
            Loader {
                objectName: "mac.orbit.drawer.linkedinSpot"
                width: column.width
                active: drawer.linkedInBox !== null && linkedInFrame.came
                visible: active && item !== null && (item as Item).implicitHeight > 0
                sourceComponent: drawer.linkedInBox
                // The box learns whose card it is from the card itself.
                onLoaded: if (item && item.hasOwnProperty("keys")) item.keys = Qt.binding(() => cardModel.keys)
            }

            // Labels: the editors, or what the person carries when a reason keeps them read-only.
            CardHeading {
                objectName: "mac.orbit.drawer.tagsHeading"
                visible: cardModel.labelsEditable || cardModel.tags.length > 0
                text: "Tags"
            }
            CardTagsEditor {
                visible: cardModel.labelsEditable
                width: column.width
                card: cardModel
            }
            ChipFlow {
                objectName: "mac.orbit.drawer.readOnlyTags"
                visible: !cardModel.labelsEditable && cardModel.tags.length > 0
                width: column.width
                availableWidth: column.width
                spacing: 4
                // Made only while shown; by place, so another person's tags change them in place.
                KeyedRows {
                    id: readOnlyTags
                    key: ""
                    rows: cardModel.labelsEditable ? [] : cardModel.tags
                }
                Repeater {
                    model: readOnlyTags
                    TagChip { required property var model; text: model.row }
                }
            }
            CardHeading { text: "City" }
            LabelCell {
                id: cityCell
                visible: cardModel.labelsEditable
                width: column.width
                page: drawer.page
                rowId: drawer.rowId
                field: "city"
                names: cardModel.cityValues.join(" \u00b7 ")
                inCard: true
            }
            OrbitText {
                objectName: "mac.orbit.drawer.cityLine"
                visible: !cardModel.labelsEditable
                width: column.width
                style: "callout"
                text: cardModel.cityLine
            }
            CardHeading {
                objectName: "mac.orbit.drawer.crewsHeading"
                visible: cardModel.labelsEditable || cardModel.crews.length > 0
                text: "Crews"
            }
            CardCrewsEditor {
                visible: cardModel.labelsEditable
                width: column.width
                page: drawer.page
                card: cardModel
            }
            Column {
                visible: !cardModel.labelsEditable && cardModel.crews.length > 0
                width: column.width
                spacing: 4
                KeyedRows {
                    id: readOnlyCrews
                    key: ""
                    rows: cardModel.labelsEditable ? [] : cardModel.crews
                }
                Repeater {
                    model: readOnlyCrews
                    OrbitText {
                        required property var model
                        width: column.width
                        style: "callout"
                        wraps: true
                        text: model.row
                    }
                }
            }

            CardHeading {
                visible: cardModel.reach.length > 0
                text: "Numbers and emails"
            }
            ReachList {
                visible: cardModel.reach.length > 0
                width: column.width
                card: cardModel
                onOpen: url => drawer.open(url)
            }
            CardHeading {
                visible: cardModel.groups.length > 0
                text: "Group chats"
            }
            GroupList {
                visible: cardModel.groups.length > 0
                width: column.width
                card: cardModel
                actions: drawer.groupActions
            }
            CardCrewList {
                width: column.width
                card: cardModel
                actions: drawer.groupActions
            }
            CardHeading { text: "Why they rank" }
            OrbitText {
                objectName: "mac.orbit.drawer.why"
                width: column.width
                style: "callout"
                color: Color.muted
                wraps: true
                text: cardModel.whyLine
            }
        }
    }

    // The city cell's editor, over the card's own cell.
    LabelEditor {
        page: drawer.page
        cardCell: cityCell
        cardRow: drawer.rowId
    }
}
