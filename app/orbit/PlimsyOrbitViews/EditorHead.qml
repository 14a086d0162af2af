import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// The head of every label editor: the editor's title in capitals, when it has one, and the note
// that says why nothing can be changed while label editing from this Mac is not live. Shows
// nothing (and takes no room) when it has neither.
Column {
    id: head
    required property MacOrbitModel page
    /// The title as written ("Tags · Ann"); empty for an editor without a title.
    property string title: ""
    readonly property string note: Recompute.on(page.placingRevision, page.labels.editorNote())

    visible: title !== "" || note !== ""
    spacing: 8

    OrbitText {
        visible: head.title !== ""
        width: head.width
        style: "caption"
        weight: Font.DemiBold
        color: Color.muted
        text: head.title.toLocaleUpperCase()
    }
    OrbitText {
        objectName: "mac.orbit.editor.readOnly"
        visible: head.note !== ""
        width: head.width
        style: "caption"
        weight: Font.DemiBold
        color: Color.gold
        wraps: true
        text: head.note
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
