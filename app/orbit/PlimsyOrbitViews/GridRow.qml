import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// One person of the People grid: tick, name and company, the placement lines with their
// controls, then the drawn optional columns, each cell in its slot of the column plan and
// hanging from the row's top, over a line that parts it from the next row.
//
// The grid's delegate: the list hands a reused row the roles of another person, so the row
// keeps a fixed set of items and only its lines follow the person's count of lines. The row's
// words (its id, name, subtitle, picker, kind, labels, dates, context, LinkedIn mark and labels'
// reason) and its packed lines are the roles of the same names, held by PeopleGridRow, which
// hands each line to a slot of its own.
PeopleGridRow {
    id: row
    required property MacOrbitModel page
    required property var columns
    required property int index
    required property bool ticked
    required property bool focused
    required property bool canAddType
    required property bool kindAsk
    /// Whether the grid has the keys: the focused line shows the focus ring.
    property bool keysHere: false

    /// What the page's Type picker points at for this row, and its kind question.
    readonly property Item pickerAnchor: lineCount === 0 ? placeButton : addType
    readonly property Item kindAnchor: typeCell
    readonly property bool hovering: hover.hovered
    readonly property real zoom: Plimsy.textScale
    readonly property real lineHeight: 28 * zoom
    /// The label cell of a field ("tags", "city", "crews"), for the page's label editor.
    /// Null while the field's column is not drawn: its cell is made only when it shows.
    function labelCell(field) {
        return (field === "tags" ? tagsCell : field === "city" ? cityCell : crewsCell).item
    }
    /// Opens the menu of the person's Business kinds under the kind cell (the grid's K); false
    /// without a placed Business line or while the kind column is not drawn.
    function openKindMenu(): bool {
        return kindCell.item ? (kindCell.item as KindCell).openMenu() : false
    }

    objectName: "mac.orbit.row"
    implicitHeight: cells.implicitHeight + 8 + 1
    // Named by the person and their placing (PeopleGridFrame).
    Accessible.role: Accessible.Row
    // The focused person's row is the selected one, which a screen reader hears as it moves.
    /// Selectable to a screen reader, read when asked rather than set as the item is made (a state
    /// set then, before the name, is heard as a change of a nameless object).
    readonly property bool accessibleSelectable: true
    Accessible.selected: focused
    // The grid keeps the keys as its focused line moves: a reader is told of each move as a move of focus.
    // Told once the reused row holds all of the person's roles, so it is heard by their name.
    onFocusedChanged: if (focused) Qt.callLater(() => { if (row.focused) row.tellKeysHere() })
    // A tick of the person the keys are on is heard on their row, where the screen reader is (the
    // box inside it does not have the keys). A row reused for another person is not told.
    onTickedChanged: {
        const person = rowId
        if (focused) Qt.callLater(() => { if (row.focused && row.rowId === person) row.tellTicked() })
    }

    // Opaque, so the renderer need not look through a row to what lies under it.
    Rectangle {
        width: row.width
        height: row.height
        color: row.ticked || row.focused ? Color.surface2 : Color.surface
    }
    HoverHandler { id: hover }

    OrbitColumnsLayout {
        id: cells
        x: 12
        y: 4
        width: row.width - 24
        height: implicitHeight
        zoom: row.zoom
        columns: row.columns

        GridCheck {
            on: row.ticked
            // Named by the row's name itself: the box's label, a string property, would make a
            // new JavaScript string on every rebind.
            Accessible.name: row.name
            onToggled: row.page.toggleSelect(row.rowId)
        }
        Item {
            id: nameCell
            implicitHeight: Math.max(row.lineHeight, subtitleText.y + subtitleText.implicitHeight)
            MouseArea {
                // Under the name, so its LinkedIn mark takes its own clicks.
                width: nameCell.width
                height: nameCell.height
                onClicked: row.page.openPerson = row.rowId
            }
            OrbitText {
                id: nameText
                width: Math.min(implicitWidth, nameCell.width - (inMark.visible ? inMark.width + 4 : 0))
                weight: Font.DemiBold
                // Isolated by the model: a direction mark in a name from outside ends with it.
                text: row.name
            }
            // Made only for a person with a LinkedIn match: a button with its focus ring and mark
            // in every row was most of a name cell's items.
            Loader {
                id: inMark
                x: nameText.width + 4
                y: (nameText.height - height) / 2
                active: row.linkedIn !== ""
                visible: active
                sourceComponent: GridInMark {
                    readonly property PeopleGridRow person: row
                    confirmed: person.linkedIn === "confirmed"
                    onClicked: row.page.openLinkedInProfile(row.rowId)
                }
            }
            OrbitText {
                id: subtitleText
                y: nameText.implicitHeight
                width: nameCell.width
                style: "caption"
                color: Color.dim
                text: row.subtitle
            }
        }
        Item {
            id: typeCell
            implicitHeight: row.lineCount === 0 ? row.lineHeight : row.lineCount * row.lineHeight
            // Made only for a row without lines; the holder takes the button's size, and is
            // what the Type picker points at.
            Loader {
                id: placeButton
                y: (row.lineHeight - height) / 2
                active: row.lineCount === 0
                visible: active
                sourceComponent: Item {
                    implicitWidth: placeShape.width
                    implicitHeight: placeShape.height
                    Rectangle {
                        id: placeShape
                        objectName: "mac.orbit.row.place"
                        width: placeWord.implicitWidth + 24
                        height: placeWord.implicitHeight + 8
                        radius: height / 2
                        color: Color.primary
                        border.width: row.focused ? 1.4 : 0
                        border.color: Color.text
                        Accessible.role: Accessible.Button
                        Accessible.name: placeWord.text
                        Accessible.onPressAction: row.page.picker.tapPlace(row.rowId)
                        OrbitText {
                            id: placeWord
                            x: 12
                            y: 4
                            style: "callout"
                            weight: Font.DemiBold
                            color: Color.onPrimary
                            text: "Place"
                        }
                        MouseArea {
                            width: placeShape.width
                            height: placeShape.height
                            onClicked: row.page.picker.tapPlace(row.rowId)
                        }
                    }
                    OrbitText {
                        x: placeShape.width + 12
                        y: (placeShape.height - height) / 2
                        width: typeCell.width - x
                        style: "caption"
                        color: Color.dim
                        text: "unplaced \u00b7 pick a Type, then how close"
                    }
                }
            }
            Repeater {
                // Line slots, not the lines themselves: a row handed a person with fewer lines
                // hides the slots it does not need and keeps them for the next person, so a scroll
                // seldom builds a line item and never builds again the ones a row has.
                model: row.lineSlots
                PlacementLine {
                    required property int index
                    // A slot the row does not need shows no line (its entry is -1) until a person
                    // needs it.
                    y: index * row.lineHeight
                    page: row.page
                    person: row
                    showRemove: row.hovering || row.focused
                    keysHere: row.keysHere
                }
            }
            // Shown on a hovered or focused row, or while its Type picker is open, and made only
            // then; the holder keeps the place the picker points at.
            Loader {
                id: addType
                x: typeCell.width - width
                y: typeCell.height - height
                width: 48 * row.zoom
                height: row.lineHeight
                active: row.lineCount > 0 && row.canAddType
                        && (row.hovering || row.focused || row.picker === "add")
                visible: active
                sourceComponent: OrbitText {
                    id: addTypeWord
                    objectName: "mac.orbit.row.addType"
                    verticalAlignment: Text.AlignVCenter
                    style: "caption"
                    weight: Font.DemiBold
                    color: Color.muted
                    text: "+ Type"
                    MouseArea {
                        width: addTypeWord.width
                        height: addTypeWord.height
                        onClicked: row.page.picker.tapAddType(row.rowId)
                    }
                }
            }
        }
        // The optional columns' cells are made only while their column is drawn: a row keeps no
        // hidden cell for every person it is handed, and a column switched on makes its cells in
        // the rows drawn then. A hidden column takes no slot. A cell reads the row's roles through
        // a typed property of its own, so that the bindings a rebind runs again are compiled (the
        // compiler cannot type a component's reads of the row's id, which would make a JavaScript
        // string of each role for the collector); the row itself is read once, as the cell is made.
        Loader {
            id: kindCell
            active: row.columns.indexOf("kind") >= 0
            visible: active
            sourceComponent: KindCell {
                readonly property PeopleGridRow person: row
                height: row.lineHeight
                page: row.page; rowId: person.rowId; word: person.kind; placed: person.businessPlaced
            }
        }
        Loader {
            id: tagsCell
            active: row.columns.indexOf("tags") >= 0
            visible: active
            sourceComponent: LabelCell {
                readonly property PeopleGridRow person: row
                page: row.page; rowId: person.rowId; field: "tags"; names: person.tags; why: person.labelsWhy
            }
        }
        Loader {
            id: cityCell
            active: row.columns.indexOf("city") >= 0
            visible: active
            sourceComponent: LabelCell {
                readonly property PeopleGridRow person: row
                page: row.page; rowId: person.rowId; field: "city"; names: person.city; why: person.labelsWhy
                second: person.cityCard
            }
        }
        Loader {
            id: crewsCell
            active: row.columns.indexOf("crews") >= 0
            visible: active
            sourceComponent: LabelCell {
                readonly property PeopleGridRow person: row
                page: row.page; rowId: person.rowId; field: "crews"; names: person.crews; why: person.labelsWhy
            }
        }
        OrbitText {
            objectName: "mac.orbit.added"
            visible: row.columns.indexOf("added") >= 0
            height: row.lineHeight
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignRight
            style: "callout"
            color: Color.muted
            text: row.added
        }
        OrbitText {
            visible: row.columns.indexOf("last") >= 0
            height: row.lineHeight
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignRight
            style: "callout"
            color: Color.muted
            text: row.last
        }
        Loader {
            active: row.columns.indexOf("context") >= 0
            visible: active
            sourceComponent: OrbitText {
                id: contextText
                objectName: "mac.orbit.row.context"
                height: row.lineHeight
                verticalAlignment: Text.AlignVCenter
                style: "callout"
                color: row.context ? Color.muted : Color.dim
                text: row.context || "\u2014"
                HoverHandler { id: contextHover }
                // Made only while hovered, as a label cell's tip is; the context is the user's words.
                Loader {
                    active: contextHover.hovered && row.context.length > 0
                    sourceComponent: PlainToolTip {
                        objectName: "mac.orbit.row.contextTip"
                        parent: contextText
                        visible: true
                        text: row.context
                    }
                }
            }
        }
    }
    Rectangle {
        y: row.height - 1
        width: row.width
        height: 1
        color: Color.line
    }
}
