import QtQuick
import QtQml
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText
import PlimsyLinkedInViews

// One connection as one line of the table: the tick, the name with its mark, company and title,
// the Actions menu, the profile button, then the phone, place, known-through, signals, reason and
// last-contact cells in the table's column widths; the update strip under it while it is open.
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
    required property string reason
    required property string last
    required property bool ticked
    required property bool stripOpen
    required property bool toConfirm
    property int step: 0
    // On while the reason popover of this row is open; a row item shown for another connection
    // starts with it closed.
    property bool reasonPicker: false
    onRowIdChanged: reasonPicker = false
    readonly property real cellsY: 4
    // The cells' fonts at the window's text size, made once for the row rather than by each of
    // its texts.
    readonly property real textScale: Plimsy.textScale
    readonly property font bodyBold: MacFont.font("body", textScale, step, Font.DemiBold)
    readonly property font callout: MacFont.font("callout", textScale, step, -1)
    readonly property font calloutBold: MacFont.font("callout", textScale, step, Font.DemiBold)
    readonly property font caption: MacFont.font("caption", textScale, step, -1)
    readonly property font captionBold: MacFont.font("caption", textScale, step, Font.DemiBold)

    objectName: "mac.linkedin.row"
    // A row waiting in the table's reuse pool still holds the connection it last showed: hidden
    // there, it is no Tab stop and nothing a screen reader reads.
    ListView.onPooled: visible = false
    ListView.onReused: visible = true
    Accessible.role: Accessible.Row
    Accessible.name: name
    implicitHeight: line.height + 8 + (strip.active ? strip.height : 0) + 1
    // The software renderer works out what a scroll uncovers node by node, at a cost that grows
    // with the square of the nodes on screen (a row has some forty): there each row is drawn once
    // into an image of its own, and scrolling moves one image per row. A row of a table kept out
    // of the window gives its image back first: Qt hands a layer's image to the window that drew
    // it, and a layer that leaves with its item never gives it back.
    property bool layered: true
    layer.enabled: layered && GraphicsInfo.api === GraphicsInfo.Software

    // The table's one actions menu opens over this row (under the Actions button, or at the
    // pointer for a secondary click).
    signal actionsAsked(Item anchor, point at)

    function widthOf(i) { return columns.length > i ? columns[i].width : 0 }
    function openActions() { actionsAsked(actionsButton, Qt.point(0, actionsButton.height)) }

    // The table's own colour under the row: the row's image has no see-through parts.
    Rectangle {
        anchors.fill: parent
        color: hover.hovered && !rowView.toConfirm ? Color.surface2 : Color.surface
    }
    HoverHandler { id: hover }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => rowView.actionsAsked(rowView, eventPoint.position)
    }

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
        Row {
            width: rowView.widthOf(0)
            spacing: 4
            FocusButton {
                id: nameButton
                objectName: "mac.linkedin.row.name"
                width: parent.width - actionsButton.width - 4
                Accessible.role: Accessible.Button
                Accessible.name: rowView.name
                implicitHeight: nameColumn.implicitHeight
                contentItem: Column {
                    id: nameColumn
                    spacing: 0
                    Row {
                        height: Math.max(22, nameText.implicitHeight)
                        spacing: 4
                        LinkedInText {
                            id: nameText
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, nameColumn.width - mark.width - 4)
                            // Isolated by the model: a direction mark in a name from outside ends with it.
                            text: rowView.name
                            font: rowView.bodyBold
                        }
                        LinkedInRowMark { id: mark; anchors.verticalCenter: parent.verticalCenter; kind: rowView.markKind }
                    }
                    LinkedInText {
                        width: nameColumn.width
                        text: rowView.companyTitle
                        font: rowView.caption
                        color: Color.dim
                    }
                }
                onClicked: rowView.page.openPerson(rowView.rowId)
            }
            LinkedInButton {
                id: actionsButton
                objectName: "mac.linkedin.row.actions"
                look: "goldOutline"
                text: rowView.page.word("actions")
                Accessible.description: rowView.page.word("actionsHelp")
                onClicked: rowView.openActions()
            }
        }
        FocusButton {
            objectName: "mac.linkedin.row.profile"
            Accessible.role: Accessible.Button
            Accessible.name: rowView.page.word("openProfileHelp")
            width: 22
            height: 22
            contentItem: Item { LinkedInRowMark { anchors.centerIn: parent; kind: rowView.profileGrey ? "inGrey" : "inBlue" } }
            onClicked: rowView.page.openProfile(rowView.rowId)
        }
        LinkedInPhoneCell {
            width: rowView.widthOf(1)
            page: rowView.page
            row: rowView
        }
        // The places kept on the record, else the phone's, after a dot in the first place's
        // Type colour; a dash without any.
        Row {
            objectName: rowView.placeForm === "placed" ? "mac.linkedin.row.placed"
                        : rowView.placeForm === "placedOnPhone" ? "mac.linkedin.row.placedOnPhone" : ""
            Accessible.role: Accessible.StaticText
            Accessible.name: rowView.placeForm === "" ? rowView.page.word("placeNone") : placeText.text
            Accessible.description: rowView.placeForm === "placed" ? rowView.page.word("placedHelpEither") : ""
            width: rowView.widthOf(2)
            spacing: 4
            Rectangle {
                visible: rowView.placeForm !== ""
                y: Math.max(0, placeText.baselineOffset - 8)
                width: 8
                height: 8
                radius: 4
                color: rowView.placeColor
            }
            LinkedInText {
                id: placeText
                width: parent.width - (rowView.placeForm !== "" ? 12 : 0)
                text: rowView.placeForm === "" ? rowView.page.word("none") : rowView.place
                font: rowView.callout
                color: Color.muted
                wraps: true
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
        LinkedInText {
            width: rowView.widthOf(3)
            text: rowView.known
            // Said in words where the cell draws a dash.
            Accessible.name: text === rowView.page.word("none") ? rowView.page.word("knownNone") : text
            font: rowView.callout
            color: Color.muted
            wraps: true
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        LinkedInPills {
            width: rowView.widthOf(4)
            pills: rowView.pills
            spoken: rowView.page.pillNames
            labelFont: rowView.captionBold
            onLegend: rowView.page.showLegend()
        }
        FocusButton {
            id: reasonCell
            objectName: "mac.linkedin.row.reasonCell"
            width: rowView.widthOf(5)
            implicitHeight: reasonText.implicitHeight + 2
            Accessible.role: Accessible.Button
            Accessible.name: rowView.reason === "" ? rowView.page.word("reasonNone") : rowView.reason
            Accessible.description: rowView.page.word("reasonCellHelp")
            contentItem: Item {
                implicitHeight: reasonText.implicitHeight
                ShapeBox {
                    objectName: "mac.linkedin.row.reason"
                    visible: rowView.reason !== ""
                    width: Math.min(reasonText.implicitWidth + 8, parent.width)
                    height: parent.height
                    radius: height / 2
                    strokeColor: Color.line2
                    strokeWidth: 1
                }
                LinkedInText {
                    id: reasonText
                    x: rowView.reason !== "" ? 4 : 0
                    width: Math.min(implicitWidth, parent.width - 8)
                    text: rowView.reason === "" ? rowView.page.word("none") : rowView.reason
                    font: rowView.reason === "" ? rowView.callout : rowView.captionBold
                    color: Color.muted
                    Accessible.ignored: true
                }
            }
            onClicked: rowView.reasonPicker = true
        }
        LinkedInText {
            width: rowView.widthOf(6)
            text: rowView.last
            Accessible.name: text === rowView.page.word("none") ? rowView.page.word("lastNone") : text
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

    // The reason popover under the reason cell.
    Loader {
        active: rowView.reasonPicker
        sourceComponent: LinkedInRowReason {
            sheets: rowView.page.sheets
            rowId: rowView.rowId
            anchor: reasonCell
            onClosed: rowView.reasonPicker = false
        }
    }
    // The placer of a person only on LinkedIn opens under the name while the page model names
    // this row.
    Loader {
        active: rowView.page.placingRow === rowView.rowId
        sourceComponent: LinkedInPlacerPopover {
            page: rowView.page
            rowId: rowView.rowId
            parent: nameButton
            y: nameButton.height + 4
        }
    }
    // The Type picker opens under the Actions button while the page model names this row.
    Loader {
        active: rowView.page.typePickerRow === rowView.rowId
        sourceComponent: LinkedInTypePicker {
            page: rowView.page
            parent: actionsButton
            y: actionsButton.height + 6
        }
    }
}
