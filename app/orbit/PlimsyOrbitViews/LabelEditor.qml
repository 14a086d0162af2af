import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews

// The page's one label editor, over the grid cell that opened it: the tags editor, the city
// editor or the crews editor, each titled. It follows the model's open editor; closing it
// (Escape, a click outside, a picked city) clears that.
Item {
    id: editor
    required property MacOrbitModel page
    property var grid: null
    /// The person card's city cell and its person, for the editor the card opens.
    property Item cardCell: null
    property string cardRow

    readonly property string rowId: page.labels.editorRow
    readonly property string field: page.labels.editorField
    readonly property Item target: {
        if (rowId.length === 0) return null
        if (page.labels.editorInCard) return cardCell && rowId === cardRow ? cardCell : null
        if (!grid) return null
        const entry = grid.rowItem(rowId)
        return entry ? entry.labelCell(field) : null
    }

    Controls.Popup {
        id: popup
        objectName: "mac.orbit.editor"
        readonly property string accessibleName: editor.rowId.length > 0
            ? (editor.page.placingRevision, editor.page.labels.editorTitle(editor.rowId, editor.field)) : ""
        parent: editor.target ? editor.target : editor
        y: parent.height + 4
        width: 260 + 32
        padding: 16
        // Kept inside the window: the city and crews columns sit at its right edge.
        margins: 8
        focus: true
        closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
        visible: editor.target !== null
        onClosed: if (editor.rowId.length > 0) editor.page.labels.closeEditor()
        background: Rectangle { color: Color.sheet; radius: 12; border.color: Color.line; border.width: 1 }
        contentItem: Column {
            objectName: "mac.orbit.editor." + editor.field
            width: 260
            spacing: 8
            // A person who left the placing rows shows nothing until the editor closes.
            readonly property bool known: Recompute.on(editor.page.placingRevision, editor.page.hasRow(editor.rowId))
            Loader {
                active: popup.visible && parent.known && editor.field === "tags"
                visible: active
                width: 260
                sourceComponent: TagsEditor { width: 260; page: editor.page; rowId: editor.rowId }
            }
            Loader {
                active: popup.visible && parent.known && editor.field === "city"
                visible: active
                width: 260
                focus: active
                sourceComponent: CityEditor { width: 260; page: editor.page; rowId: editor.rowId }
            }
            Loader {
                active: popup.visible && parent.known && editor.field === "crews"
                visible: active
                width: 260
                sourceComponent: CrewsEditor { width: 260; page: editor.page; rowId: editor.rowId }
            }
        }
    }
}
