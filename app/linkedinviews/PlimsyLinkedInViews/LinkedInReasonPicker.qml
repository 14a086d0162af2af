pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyLinkedInViews

// The reasons in use with their counts, and a field for a new one. A click selects a reason, a
// double click chooses it; Return in the field chooses the typed reason, else the selected one.
Column {
    id: picker
    required property LinkedInReasonView reasonView
    property string help: ""
    property string placeholder: ""
    spacing: 4

    Repeater {
        model: picker.reasonView.reasons
        delegate: Item {
            id: pick
            required property var modelData
            objectName: "mac.linkedin.reason.pick"
            width: picker.width
            height: pickRow.implicitHeight + 8
            Accessible.role: Accessible.Button
            Accessible.name: modelData.reason
            Accessible.selected: modelData.selected
            ShapeBox { anchors.fill: parent; radius: 8; fillColor: pick.modelData.selected ? Color.surface2 : "transparent" }
            Row {
                id: pickRow
                x: 4; y: 4
                width: parent.width - 8
                LinkedInText {
                    width: parent.width - count.width
                    text: pick.modelData.reason; style: "callout"
                    weight: pick.modelData.selected ? Font.DemiBold : Font.Normal
                    elide: Text.ElideRight
                }
                LinkedInText { id: count; text: pick.modelData.count; style: "caption"; color: Color.muted }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: picker.reasonView.click(pick.modelData.reason, 1)
                onDoubleClicked: picker.reasonView.click(pick.modelData.reason, 2)
            }
            FocusStop { onActivated: picker.reasonView.select(pick.modelData.reason) }
        }
    }
    LinkedInSheetField {
        objectName: "mac.linkedin.reason.new"
        width: picker.width
        placeholderText: picker.placeholder
        text: picker.reasonView.typed
        onTextChanged: picker.reasonView.typed = text
        onSubmitted: picker.reasonView.submit()
    }
}
