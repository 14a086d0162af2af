pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsyOrbitViews

// Tags for every ticked person at once: the tags in use as chips (on when every reached person
// carries the tag), Other… for a new one, a reconnect reason when the phone takes reasons.
Rectangle {
    id: popover
    required property MacOrbitModel page
    property bool typing: false
    property string typed: ""
    property string reason: ""

    objectName: "mac.orbit.dock.tagEditor"
    // The popup it is shown in is the dialog, named by these words; this is not a second one.
    Accessible.role: Accessible.Grouping
    Accessible.name: "Tags"
    Accessible.ignored: true
    implicitWidth: 260 + 32
    implicitHeight: column.implicitHeight + 32
    color: Color.sheet
    radius: 10

    BulkEdit {
        id: bulk
        page: popover.page
    }

    Column {
        id: column
        x: 16
        y: 16
        width: 260
        spacing: 8

        BulkHead {
            width: parent.width
            title: bulk.tagTitle
            bulk: bulk
        }
        Flow {
            objectName: "mac.orbit.dock.tags"
            width: parent.width
            spacing: 4
            Repeater {
                model: bulk.tags
                Pill {
                    required property var modelData
                    // A tick makes the chips again, in a new order: the keys stay with the tag.
                    readonly property string focusSubject: modelData.name
                    objectName: "mac.orbit.dock.tagChip"
                    text: modelData.name
                    on: modelData.on
                    enabled: bulk.editable
                    opacity: enabled ? 1 : 0.45
                    onClicked: bulk.toggleTag(modelData.name)
                }
            }
            Pill {
                objectName: "mac.orbit.dock.tagOtherChip"
                text: bulk.words.other
                enabled: bulk.editable
                opacity: enabled ? 1 : 0.45
                onClicked: popover.typing = true
            }
        }
        TextBox {
            objectName: "mac.orbit.dock.tagOther"
            Accessible.name: placeholderText
            visible: popover.typing && bulk.editable
            width: parent.width
            font: MacFont.font("callout", Plimsy.textScale, 0, -1)
            placeholderText: bulk.words.otherPrompt
            text: popover.typed
            onTextEdited: popover.typed = text
            onAccepted: {
                const taken = popover.typed
                popover.typed = ""
                popover.typing = false
                bulk.addTag(taken)
            }
        }
        TextBox {
            objectName: "mac.orbit.dock.reason"
            Accessible.name: placeholderText
            visible: bulk.editable && bulk.takesReasons
            width: parent.width
            font: MacFont.font("callout", Plimsy.textScale, 0, -1)
            placeholderText: bulk.words.reasonPrompt
            text: popover.reason
            onTextEdited: popover.reason = text
            onAccepted: {
                const taken = popover.reason
                popover.reason = ""
                bulk.setReason(taken)
            }
        }
        OrbitText {
            width: parent.width
            style: "caption"
            color: Color.muted
            wraps: true
            text: bulk.words.contactsFooter
        }
    }
}
