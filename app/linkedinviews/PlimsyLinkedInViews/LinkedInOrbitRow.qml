import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyLinkedInViews

// One connection as one line of the table: the tick, the name with its mark, company and title,
// the Actions menu, the profile button, then the phone, place, known-through, signals, reason and
// last-contact cells in the table's column widths; the update strip under it while it is open.
// Its popovers (the reason, the placer, the Type picker) and its actions menu are the table's,
// one of each, shown under the row that asks for them.
Item {
    id: rowView
    required property LinkedInPageView page
    required property var columns
    required property int index
    required property string rowId
    required property string name
    required property string companyTitle
    required property string markKind
    required property bool profileGrey
    required property string phoneState
    required property string phoneName
    required property string phoneLine
    required property bool phoneAuto
    required property string updateStatus
    required property string updateStatusText
    required property string cardsTitle
    required property var cards
    required property string place
    required property string placeForm
    required property color placeColor
    required property string known
    required property var pills
    required property var pillsSpoken
    required property string reason
    required property string last
    required property bool ticked
    required property bool stripOpen
    required property bool toConfirm
    property int step: 0
    readonly property real cellsY: 4
    // The cells' fonts at the window's text size, made once for the row rather than by each of
    // its texts.
    readonly property real textScale: Plimsy.textScale
    readonly property font bodyBold: MacFont.font("body", textScale, step, Font.DemiBold)
    readonly property font callout: MacFont.font("callout", textScale, step, -1)
    readonly property font calloutBold: MacFont.font("callout", textScale, step, Font.DemiBold)
    readonly property font caption: MacFont.font("caption", textScale, step, -1)
    readonly property font captionBold: MacFont.font("caption", textScale, step, Font.DemiBold)
    // The row's push buttons keep the page's button text, which takes no step up.
    readonly property font buttonFont: MacFont.font("callout", textScale, 0, Font.DemiBold)
    readonly property string none: page.word("none")

    /// The items the table's popovers open under: the name (the placer), Actions (the Type
    /// picker) and the reason cell (the reason popover).
    readonly property Item nameAnchor: nameButton
    readonly property Item actionsAnchor: actionsButton
    readonly property Item reasonAnchor: reasonCell

    objectName: "mac.linkedin.row"
    // A row waiting in the table's reuse pool still holds the connection it last showed: hidden
    // there, it is no Tab stop and nothing a screen reader reads.
    ListView.onPooled: visible = false
    ListView.onReused: visible = true
    // Its cells are read through the table (LinkedInTableFrame), in the words of its controls;
    // the row's own texts are drawn only.
    Accessible.role: Accessible.Row
    Accessible.name: name
    implicitHeight: line.height + 8 + (strip.active ? strip.height : 0) + 1
    // The table's one actions menu opens over this row (under the Actions button, or at the
    // pointer for a secondary click).
    signal actionsAsked(Item anchor, point at)
    // The reason cell was clicked: the table's one reason popover opens under it.
    signal reasonAsked()

    function widthOf(i) { return columns.length > i ? columns[i].width : 0 }
    function openActions() { actionsAsked(actionsButton, Qt.point(0, actionsButton.height)) }

    // The table's own colour under the row.
    Rectangle {
        anchors.fill: parent
        color: hover.hovered && !rowView.toConfirm ? Color.surface2 : Color.surface
    }
    HoverHandler { id: hover }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => rowView.actionsAsked(rowView, eventPoint.position)
    }

    // The cells, each placed by hand in its column: x from the widths before it, y at the top.
    Row {
        id: line
        x: 12
        y: rowView.cellsY
        spacing: 12
        LinkedInCheck {
            objectName: "mac.linkedin.row.tick"
            Accessible.name: rowView.name
            on: rowView.ticked
            // The model decides: only Shift is read, so a Ctrl-click is a plain click.
            onClickedWith: shift => rowView.page.click(rowView.rowId, shift)
        }
        Item {
            width: rowView.widthOf(0)
            height: Math.max(nameButton.height, actionsButton.height)
            // The name, its mark and the company line: one button over the whole block.
            FocusButton {
                id: nameButton
                objectName: "mac.linkedin.row.name"
                width: parent.width - actionsButton.width - 4
                implicitHeight: companyText.y + companyText.implicitHeight
                Accessible.name: rowView.name
                readonly property real nameLine: Math.max(22, nameText.implicitHeight)
                Text {
                    id: nameText
                    y: (nameButton.nameLine - height) / 2
                    width: Math.min(implicitWidth, nameButton.width - mark.width - 4)
                    // Isolated by the model: a direction mark in a name from outside ends with it.
                    text: rowView.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: rowView.bodyBold
                    color: Color.text
                }
                LinkedInRowMark {
                    id: mark
                    x: nameText.width + 4
                    y: (nameButton.nameLine - height) / 2
                    kind: rowView.markKind
                }
                Text {
                    id: companyText
                    y: nameButton.nameLine
                    width: nameButton.width
                    text: rowView.companyTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: rowView.caption
                    color: Color.dim
                }
                onClicked: rowView.page.openPerson(rowView.rowId)
            }
            LinkedInRowButton {
                id: actionsButton
                objectName: "mac.linkedin.row.actions"
                x: parent.width - width
                labelFont: rowView.buttonFont
                text: rowView.page.word("actions")
                Accessible.description: rowView.page.word("actionsHelp")
                onClicked: rowView.openActions()
            }
        }
        FocusButton {
            objectName: "mac.linkedin.row.profile"
            Accessible.name: rowView.page.word("openProfileHelp")
            width: 22
            height: 22
            // The "in" square, blue, or grey for a likely match not yet confirmed.
            ShapeBox {
                x: (22 - 17) / 2
                y: (22 - 17) / 2
                width: 17
                height: 17
                radius: 0.18 * 17
                fillColor: rowView.profileGrey ? Marks.linkedInGrey : Marks.linkedInBlue
            }
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: "in"
                font: MapText.font(0.68 * 17, Font.ExtraBold)
                color: "white"
            }
            onClicked: rowView.page.openProfile(rowView.rowId)
        }
        LinkedInPhoneCell {
            width: rowView.widthOf(1)
            page: rowView.page
            row: rowView
        }
        // The places kept on the record, else the phone's, after a dot in the first place's
        // Type colour; a dash without any.
        Item {
            objectName: rowView.placeForm === "placed" ? "mac.linkedin.row.placed"
                        : rowView.placeForm === "placedOnPhone" ? "mac.linkedin.row.placedOnPhone" : ""
            Accessible.role: Accessible.StaticText
            Accessible.name: rowView.placeForm === "" ? rowView.page.word("placeNone") : placeText.text
            Accessible.description: rowView.placeForm === "placed" ? rowView.page.word("placedHelpEither") : ""
            width: rowView.widthOf(2)
            height: placeText.height
            Rectangle {
                visible: rowView.placeForm !== ""
                y: Math.max(0, placeText.baselineOffset - 8)
                width: 8
                height: 8
                radius: 4
                color: rowView.placeColor
            }
            Text {
                id: placeText
                x: rowView.placeForm !== "" ? 12 : 0
                width: parent.width - x
                text: rowView.placeForm === "" ? rowView.none : rowView.place
                textFormat: Text.PlainText
                font: rowView.callout
                color: Color.muted
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Text {
            width: rowView.widthOf(3)
            text: rowView.known
            textFormat: Text.PlainText
            font: rowView.callout
            color: Color.muted
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        LinkedInPills {
            width: rowView.widthOf(4)
            pills: rowView.pills
            spoken: rowView.pillsSpoken
            labelFont: rowView.captionBold
            onLegend: rowView.page.showLegend()
        }
        FocusButton {
            id: reasonCell
            objectName: "mac.linkedin.row.reasonCell"
            width: rowView.widthOf(5)
            implicitHeight: reasonText.implicitHeight + 2
            Accessible.name: rowView.reason === "" ? rowView.page.word("reasonNone") : rowView.reason
            Accessible.description: rowView.page.word("reasonCellHelp")
            ShapeBox {
                objectName: "mac.linkedin.row.reason"
                visible: rowView.reason !== ""
                y: 1
                width: Math.min(reasonText.implicitWidth + 8, reasonCell.width)
                height: reasonText.implicitHeight
                radius: height / 2
                strokeColor: Color.line2
                strokeWidth: 1
            }
            Text {
                id: reasonText
                x: rowView.reason !== "" ? 4 : 0
                y: 1
                width: Math.min(implicitWidth, reasonCell.width - 8)
                text: rowView.reason === "" ? rowView.none : rowView.reason
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: rowView.reason === "" ? rowView.callout : rowView.captionBold
                color: Color.muted
            }
            onClicked: rowView.reasonAsked()
        }
        Text {
            width: rowView.widthOf(6)
            text: rowView.last
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: rowView.callout
            color: Color.muted
            horizontalAlignment: Text.AlignRight
        }
    }
    Loader {
        id: strip
        y: line.y + line.height + 4
        width: parent.width
        active: rowView.stripOpen
        sourceComponent: LinkedInUpdateStrip { page: rowView.page }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Color.line }
}
