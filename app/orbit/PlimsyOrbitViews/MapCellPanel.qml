import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews

// The open map cell's panel over the side list: its people who pass the filters, ticks one by
// one or all at once, a click opens a card, and with anyone ticked a dock to hand them to the
// Composer, tag them or set their city.
Rectangle {
    id: panel
    required property MacOrbitModel page
    signal close()
    readonly property alias tagPopup: tagPopup
    readonly property alias cityPopup: cityPopup

    objectName: "mac.orbit.cell"
    Accessible.role: Accessible.Pane
    Accessible.name: cell.title
    color: Color.sheet

    // Takes every press and hover over its whole area, so nothing beneath sees them.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
    }

    CellPanel {
        id: cell
        page: panel.page
    }
    // The cell's people by id: a tick or an open card changes their rows in place, so the list
    // keeps its scroll.
    KeyedRows {
        id: cellRows
        key: "id"
        rows: cell.people
    }

    // ✕ owns Escape only while no card is open, so the card's own Escape comes first.
    Shortcut {
        sequence: "Escape"
        enabled: panel.visible && panel.Window.window !== null && panel.page.openPerson.length === 0
        onActivated: panel.close()
    }

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Color.line2
    }

    Column {
        id: column
        x: 12
        y: 12
        width: panel.width - 24
        spacing: 8

        Row {
            width: parent.width
            spacing: 8
            Rectangle {
                width: 8
                height: 8
                radius: 4
                anchors.verticalCenter: parent.verticalCenter
                color: cell.tint
            }
            OrbitText {
                objectName: "mac.orbit.cell.title"
                width: parent.width - 16 - 16 - close.width
                style: "callout"
                weight: Font.DemiBold
                wraps: true
                text: cell.title
            }
            OrbitText {
                id: close
                objectName: "mac.orbit.cell.close"
                Accessible.role: Accessible.Button
                Accessible.name: cell.closeHelp
                Accessible.onPressAction: panel.close()
                HelpTip { shows: closeHover.hovered; text: cell.closeHelp }
                HoverHandler { id: closeHover }
                style: "callout"
                weight: Font.DemiBold
                color: Color.muted
                text: cell.closeWord
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -4
                    onClicked: panel.close()
                }
                FocusStop { onActivated: panel.close() }
            }
        }

        OrbitText {
            visible: cellRows.count === 0
            width: parent.width
            style: "caption"
            color: Color.dim
            wraps: true
            text: cell.emptyLine
        }

        CheckRow {
            objectName: "mac.orbit.cell.all"
            visible: cellRows.count > 0
            text: cell.allLabel
            width: parent.width
            checked: cell.allTicked
            onClicked: cell.toggleAll()
        }
    }

    ListView {
        id: people
        x: 12
        y: column.y + column.height + 8
        width: panel.width - 24
        height: panel.height - y - (dock.visible ? dock.height + 20 : 12)
        clip: true
        spacing: 4
        visible: cellRows.count > 0
        objectName: "mac.orbit.cell.list"
        model: cellRows
        Controls.ScrollBar.vertical: Controls.ScrollBar { policy: Controls.ScrollBar.AsNeeded }
        // The row last ticked while in view, kept in view when the dock comes up and shortens
        // the list (a row at the foot would slide under it); let go once the user scrolls.
        property int ticked: -1
        function reveal() {
            if (ticked >= 0 && ticked < count)
                positionViewAtIndex(ticked, ListView.Contain)
        }
        onHeightChanged: Qt.callLater(reveal)
        onMovementStarted: ticked = -1
        // One Tab stop however many the cell holds.
        ListKeyStop { id: listKeys; view: people }
        delegate: Row {
            id: person
            // The row as it changes in place: the model's role follows each change.
            required property var model
            required property int index
            readonly property var row: model.row
            readonly property bool ticked: row.ticked
            onTickedChanged: {
                if (!ticked || y + height <= people.contentY || y >= people.contentY + people.height)
                    return
                people.ticked = index
                Qt.callLater(people.reveal)
            }
            width: people.width
            spacing: 8
            GridCheck {
                id: personCheck
                objectName: "mac.orbit.cell.check"
                Accessible.name: person.row.name
                anchors.verticalCenter: parent.verticalCenter
                on: person.row.ticked
                onToggled: cell.toggle(person.row.id)
            }
            Item {
                id: personItem
                objectName: "mac.orbit.cell.person"
                Accessible.role: Accessible.Button
                Accessible.name: person.row.name
                HoverHandler { id: personHover }
                // The name is the user's: drawn as plain text, and made only while hovered.
                Loader {
                    active: personHover.hovered
                    sourceComponent: PlainToolTip {
                        parent: personHover.parent
                        visible: true
                        text: person.row.name
                    }
                }
                width: person.width - personCheck.width - person.spacing
                height: Math.max(22, words.implicitHeight) + 4
                Row {
                    id: personLine
                    spacing: 8
                    anchors.verticalCenter: parent.verticalCenter
                    FaceView {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22
                        height: 22
                        size: 22
                        page: panel.page
                        row: person.row.id
                        tint: cell.tint
                    }
                    Column {
                        id: words
                        anchors.verticalCenter: parent.verticalCenter
                        OrbitText {
                            width: personItem.width - 22 - personLine.spacing
                            style: "callout"
                            weight: person.row.open ? Font.DemiBold : -1
                            color: person.row.open ? Color.primary : Color.text
                            wraps: true
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: person.row.name
                        }
                        OrbitText {
                            visible: person.row.company.length > 0
                            width: personItem.width - 22 - personLine.spacing
                            style: "caption"
                            color: Color.muted
                            text: person.row.company
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: cell.openPerson(person.row.id)
                }
                FocusStop {
                    id: stop
                    activeFocusOnTab: enabled && visible && person.index === listKeys.index
                    onActivated: cell.openPerson(person.row.id)
                    onActiveFocusChanged: if (activeFocus) listKeys.arrived(person.row.id, person.index)
                    Keys.onUpPressed: (event) => listKeys.step(person.index, -1, event)
                    Keys.onDownPressed: (event) => listKeys.step(person.index, 1, event)
                }
            }
            readonly property Item keyStop: stop
        }
    }

    Rectangle {
        id: dock
        objectName: "mac.orbit.cell.dock"
        visible: cellRows.count > 0 && cell.checked > 0
        x: 12
        y: panel.height - height - 12
        width: panel.width - 24
        height: dockColumn.implicitHeight + 16
        radius: 12
        color: Color.raise
        Column {
            id: dockColumn
            x: 8
            y: 8
            width: parent.width - 16
            spacing: 4
            OrbitText {
                objectName: "mac.orbit.cell.checked"
                style: "caption"
                weight: Font.DemiBold
                text: cell.checkedLine
            }
            Flow {
                width: parent.width
                spacing: 4
                QuietButton {
                    objectName: "mac.orbit.cell.compose"
                    Accessible.name: cell.composeHelp
                    help: cell.composeHelp
                    visible: cell.canCompose
                    pink: true
                    text: cell.composeTitle + "  \u270e"
                    onClicked: cell.compose()
                }
                QuietButton {
                    id: tagButton
                    objectName: "mac.orbit.cell.tag"
                    text: cell.tagWord
                    onClicked: tagPopup.open()
                }
                QuietButton {
                    id: cityButton
                    objectName: "mac.orbit.cell.city"
                    text: cell.cityWord
                    onClicked: cityPopup.open()
                }
            }
        }
    }

    Controls.Popup {
        id: tagPopup
        focus: true
        parent: tagButton
        y: tagButton.height + 4
        margins: 8
        padding: 0
        background: Rectangle { color: Color.sheet; radius: 10; border.width: 1; border.color: Color.line2 }
        contentItem: Loader {
            active: tagPopup.opened || tagPopup.visible
            sourceComponent: BulkTagPopover { page: panel.page }
        }
    }
    Controls.Popup {
        id: cityPopup
        focus: true
        parent: cityButton
        y: cityButton.height + 4
        margins: 8
        padding: 0
        background: Rectangle { color: Color.sheet; radius: 10; border.width: 1; border.color: Color.line2 }
        contentItem: Loader {
            active: cityPopup.opened || cityPopup.visible
            sourceComponent: BulkCityPopover {
                page: panel.page
                onClose: cityPopup.close()
            }
        }
    }
}
