import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// One of a person's labels (tags, city or crews) as a compact cell; a click opens its editor,
// which the page shows as its one label popover. The person's id (rowId), the names (names),
// what the cell shows (shown) and why the names cannot be edited (why) are LabelCellItem's.
LabelCellItem {
    id: cell
    required property MacOrbitModel page
    /// "tags", "city" or "crews".
    required property string field
    property bool inCard: false

    // The grid's rows have the reason from their model, so a rebind calls nothing.
    why: Recompute.on([names, page.canPlace], page.labels.labelsWhy(rowId))
    readonly property string placeholder: why.length > 0 ? "\u2014"
                                          : field === "tags" ? "+ Tag" : field === "crews" ? "+ Crew" : "\u2014"
    shown: names.length > 0 ? names : placeholder

    objectName: why.length > 0 ? "" : "mac.orbit.cell." + field
    implicitHeight: Math.max(28, words.implicitHeight) + (second.length > 0 ? secondWords.implicitHeight : 0)
    Accessible.role: why.length > 0 ? Accessible.StaticText : Accessible.Button
    // Said with what it holds ("City: Oakland, CA"), "none" rather than the drawn dash or "+".
    Accessible.name: (field === "tags" ? "Tags" : field === "crews" ? "Crews" : "City") + ": "
                     + (names.length > 0 ? names : "none")
    Accessible.onPressAction: if (why.length === 0) cell.page.labels.openEditor(cell.rowId, cell.field, cell.inCard)

    OrbitText {
        id: words
        width: parent.width
        topPadding: 5
        style: "callout"
        color: cell.names.length > 0 ? Color.text : Color.dim
        wraps: cell.field !== "city"
        maximumLineCount: cell.field === "city" ? 1 : 2
        elide: Text.ElideRight
        text: cell.shown
        HoverHandler { id: hover }
    }
    // Made only while hovered: reading the words on every rebind would make JavaScript strings
    // for the collector. The names are the user's, so the tip draws them as plain text.
    Loader {
        active: hover.hovered && (cell.why.length > 0 || cell.names.length > 0)
        sourceComponent: PlainToolTip {
            objectName: "mac.orbit.cell.tip"
            parent: words
            visible: true
            text: cell.why.length > 0 ? cell.why : cell.shown
        }
    }
    OrbitText {
        id: secondWords
        y: Math.max(28, words.implicitHeight)
        width: parent.width
        visible: cell.second.length > 0
        style: "caption"
        color: Color.dim
        wraps: true
        maximumLineCount: 2
        text: cell.second
    }
    MouseArea {
        anchors.fill: parent
        enabled: cell.why.length === 0
        onClicked: cell.page.labels.openEditor(cell.rowId, cell.field, cell.inCard)
    }
    // In the card the cell is a Tab stop; the grid keeps Tab for placing, so its cells are not.
    FocusStop {
        enabled: cell.inCard && cell.why.length === 0
        visible: enabled
        onActivated: cell.page.labels.openEditor(cell.rowId, cell.field, cell.inCard)
    }
}
