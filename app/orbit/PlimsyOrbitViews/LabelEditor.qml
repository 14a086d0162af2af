import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle

// The page's one label editor, over the grid cell that opened it: the tags to tick or add, the
// city to pick or type, or the crews to join. It follows the model's open editor; closing it
// (Escape, a click outside, a picked city) clears that.
Item {
    id: editor
    required property var page
    property var grid: null
    /// The person card's city cell and its person, for the editor the card opens.
    property Item cardCell: null
    property string cardRow

    readonly property string rowId: page.editorRow
    readonly property string field: page.editorField
    readonly property Item target: {
        if (rowId.length === 0) return null
        if (page.editorInCard) return cardCell && rowId === cardRow ? cardCell : null
        if (!grid) return null
        const entry = grid.rowItem(rowId)
        return entry ? entry.row.labelCell(field) : null
    }

    Controls.Popup {
        id: popup
        objectName: "mac.orbit.editor"
        parent: editor.target ? editor.target : editor
        y: parent.height + 4
        width: 260 + 32
        padding: 16
        focus: true
        closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
        visible: editor.target !== null
        onClosed: if (editor.rowId.length > 0) editor.page.closeEditor()
        background: Rectangle { color: Color.sheet; radius: 12; border.color: Color.line; border.width: 1 }
        contentItem: Column {
            objectName: "mac.orbit.editor." + editor.field
            spacing: 8
            OrbitText {
                style: "caption"
                weight: Font.DemiBold
                color: Color.muted
                text: editor.field === "tags" ? "TAGS" : editor.field === "city" ? "CITY" : "CREWS"
            }
            // Tags: every tag offered, ticked when the person has it.
            Repeater {
                model: editor.field === "tags"
                       ? (editor.page.placingRevision, editor.page.tagChoicesFor(editor.rowId)) : []
                CheckRow {
                    required property string modelData
                    objectName: "mac.orbit.editor.tag." + modelData
                    width: 260
                    text: modelData
                    checked: (editor.page.placingRevision, editor.page.hasTag(editor.rowId, modelData))
                    onClicked: editor.page.toggleTag(editor.rowId, modelData)
                }
            }
            // Crews: the crews made by hand, ticked when the person is in them.
            Repeater {
                model: editor.field === "crews"
                       ? (editor.page.placingRevision, editor.page.crewChoicesFor(editor.rowId)) : []
                CheckRow {
                    required property var modelData
                    width: 260
                    text: modelData.name
                    checked: modelData.member
                    onClicked: editor.page.toggleCrew(editor.rowId, modelData.id)
                }
            }
            // City: the known cities; picking one closes the editor.
            Repeater {
                model: editor.field === "city" ? (editor.page.placingRevision, editor.page.cityChoices()) : []
                CheckRow {
                    required property var modelData
                    width: 260
                    text: modelData.name
                    onClicked: {
                        editor.page.setCity(editor.rowId, modelData.name)
                        editor.page.closeEditor()
                    }
                }
            }
            Controls.TextField {
                id: typed
                objectName: "mac.orbit.editor.field"
                width: 260
                placeholderText: editor.field === "tags" ? "New tag" : editor.field === "city" ? "Type a city" : "New crew"
                onAccepted: {
                    const value = text.trim()
                    if (editor.field === "tags" && value.length > 0) editor.page.addTag(editor.rowId, value)
                    else if (editor.field === "crews" && value.length > 0) editor.page.newCrew(editor.rowId, value)
                    else if (editor.field === "city") { editor.page.setCity(editor.rowId, value); editor.page.closeEditor() }
                    text = ""
                }
            }
        }
    }
}
