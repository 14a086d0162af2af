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
    // The writes that carry the typed tag and reason (0: none, nothing to wait for): the words
    // stay until their write lands, and stay for a retry when it is refused.
    property real tagWrite: -1
    property real reasonWrite: -1

    function settleTyped() {
        if (popover.tagWrite >= 0 && !bulk.waits(popover.tagWrite)) {
            if (popover.tagWrite === 0 || bulk.landed(popover.tagWrite)) {
                popover.typed = ""
                popover.typing = false
            }
            popover.tagWrite = -1
        }
        if (popover.reasonWrite >= 0 && !bulk.waits(popover.reasonWrite)) {
            if (popover.reasonWrite === 0 || bulk.landed(popover.reasonWrite))
                popover.reason = ""
            popover.reasonWrite = -1
        }
    }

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
        onChanged: popover.settleTyped()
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
                toggles: false
                enabled: bulk.editable
                opacity: enabled ? 1 : 0.45
                // The field it shows takes the keys, so that a keyboard types the tag at once
                // and a reader hears where it is.
                onClicked: {
                    popover.typing = true
                    otherField.forceActiveFocus(Qt.TabFocusReason)
                }
            }
        }
        TextBox {
            id: otherField
            objectName: "mac.orbit.dock.tagOther"
            Accessible.name: placeholderText
            visible: popover.typing && bulk.editable
            width: parent.width
            font: MacFont.font("callout", Plimsy.textScale, 0, -1)
            placeholderText: bulk.words.otherPrompt
            text: popover.typed
            onTextEdited: popover.typed = text
            onAccepted: {
                popover.tagWrite = bulk.addTag(popover.typed)
                popover.settleTyped()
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
                popover.reasonWrite = bulk.setReason(popover.reason)
                popover.settleTyped()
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
