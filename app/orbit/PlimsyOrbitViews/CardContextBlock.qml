import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsyOrbitViews

// How the user knows the person: the line (two lines until "more"), Edit or "✎ Add how you
// know them" when it can be edited here, the editor with Cancel (Escape) and Save, and why it
// cannot be edited when it cannot. A new person closes the editor, drops the draft and
// collapses the line; a new row of the same person keeps them.
Rectangle {
    id: block
    required property PersonCardModel card
    property bool editing: false
    property bool expanded: false

    objectName: "mac.card.context"
    implicitHeight: stack.implicitHeight + 16
    radius: 8
    color: Color.surface
    Accessible.role: Accessible.Grouping
    Accessible.name: card.contextTitle

    // The editor is made as editing starts and goes when it ends.
    function startEditing() {
        const draft = card.hasContext ? card.context : ""
        editing = true
        editor.field.text = draft
        editor.field.forceActiveFocus()
    }
    function cancel() { editing = false }
    function save() {
        card.saveContext(editor.field.text)
        editing = false
    }

    Connections {
        target: block.card
        function onRowIdChanged() {
            block.editing = false
            block.expanded = false
        }
    }
    Shortcut {
        sequence: "Esc"
        enabled: block.editing && block.visible && block.Window.window !== null
        onActivated: block.cancel()
    }

    Column {
        id: stack
        x: 8
        y: 8
        width: block.width - 16
        spacing: 4

        Item {
            width: stack.width
            height: Math.max(title.implicitHeight, editButton.visible ? editButton.implicitHeight : 0)
            OrbitText {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (editButton.visible ? editButton.implicitWidth + 8 : 0)
                style: "caption"
                weight: Font.DemiBold
                color: Color.dim
                text: block.card.contextTitle
            }
            OrbitText {
                id: editButton
                objectName: "mac.card.context.edit"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: block.card.contextEditable && block.card.hasContext && !block.editing
                style: "callout"
                weight: Font.DemiBold
                color: Color.gold
                text: "Edit"
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: block.startEditing()
                MouseArea { anchors.fill: parent; anchors.margins: -4; onClicked: block.startEditing() }
                FocusStop { onActivated: block.startEditing() }
            }
        }

        // The line as drawn: on one line's words (wrapped), isolated, without control characters.
        TextEdit {
            textFormat: TextEdit.PlainText
            id: contextText
            objectName: "mac.card.context.text"
            visible: !block.editing && block.card.hasContext
            width: stack.width
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font: MacFont.font("callout", Plimsy.textScale)
            color: Color.text
            selectionColor: Color.primary
            selectedTextColor: Color.onPrimary
            text: block.card.drawnContext
            // Two lines until expanded.
            height: block.expanded ? implicitHeight : Math.min(implicitHeight, 2 * fontMetrics.lineSpacing + 2)
            clip: true
            FontMetrics { id: fontMetrics; font: contextText.font }
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        OrbitText {
            objectName: "mac.card.context.more"
            visible: !block.editing && block.card.hasContext && block.card.contextLong
            style: "caption"
            weight: Font.DemiBold
            color: Color.gold
            text: block.expanded ? "less" : "more"
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: block.expanded = !block.expanded
            MouseArea { anchors.fill: parent; anchors.margins: -4; onClicked: block.expanded = !block.expanded }
        }
        OrbitText {
            objectName: "mac.card.context.add"
            visible: !block.editing && !block.card.hasContext && block.card.contextEditable
            // Within the card, on more lines when a narrow card at a large text size needs them.
            width: Math.min(implicitWidth, stack.width)
            wraps: true
            style: "callout"
            weight: Font.DemiBold
            color: Color.gold
            text: "\u270e Add how you know them"
            Accessible.role: Accessible.Button
            Accessible.name: "Add how you know them"
            Accessible.onPressAction: block.startEditing()
            MouseArea { anchors.fill: parent; anchors.margins: -4; onClicked: block.startEditing() }
            FocusStop { onActivated: block.startEditing() }
        }
        OrbitText {
            visible: !block.editing && !block.card.hasContext && !block.card.contextEditable
            style: "callout"
            color: Color.dim
            text: "\u2014"
        }

        // The editor.
        Loader {
            id: editor
            active: block.editing
            visible: active
            width: stack.width
            // The editor's text field, once made.
            property Controls.TextArea field: null
            sourceComponent: Column {
                Component.onCompleted: editor.field = field
                width: stack.width
                spacing: 4
                OrbitText {
                    width: parent.width
                    style: "callout"
                    weight: Font.DemiBold
                    wraps: true
                    text: block.card.contextAsk
                }
                Rectangle {
                    width: parent.width
                    height: Math.min(120, Math.max(60, field.implicitHeight + 8))
                    radius: 8
                    color: Color.surface2
                    border.width: 1
                    border.color: Color.gold
                    Controls.ScrollView {
                        anchors.fill: parent
                        anchors.margins: 4
                        Controls.TextArea {
                            id: field
                            objectName: "mac.card.context.field"
                            wrapMode: TextEdit.Wrap
                            font: MacFont.font("callout", Plimsy.textScale)
                            color: Color.text
                            background: null
                            padding: 0
                            // Tab and Shift+Tab move on, as in a form, rather than typing a tab character.
                            Keys.onTabPressed: (event) => {
                                field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                                event.accepted = true
                            }
                            Keys.onBacktabPressed: (event) => {
                                field.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                                event.accepted = true
                            }
                        }
                    }
                }
                OrbitText {
                    width: parent.width
                    style: "caption"
                    color: Color.dim
                    wraps: true
                    text: "A line in your words. Only you see it; it never goes to Apple Contacts."
                }
                Row {
                    anchors.right: parent.right
                    spacing: 8
                    QuietButton {
                        objectName: "mac.card.context.cancel"
                        text: "Cancel"
                        onClicked: block.cancel()
                    }
                    QuietButton {
                        objectName: "mac.card.context.save"
                        pink: true
                        text: "Save"
                        onClicked: block.save()
                    }
                }
            }
        }

        OrbitText {
            objectName: "mac.card.context.why"
            visible: !block.card.contextEditable && !block.editing && block.card.contextWhy.length > 0
            width: stack.width
            style: "caption"
            color: Color.dim
            wraps: true
            text: block.card.contextWhy
        }
    }
}
