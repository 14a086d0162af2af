pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsyOrbitViews

// The person card's tags: every known tag as a chip, the person's own drawn selected; a click
// puts the tag on or takes it off, "Other…" opens a field for a new one.
Column {
    id: editor
    required property PersonCardModel card
    property bool typing: false
    /// The tag of the chip that last had the keys.
    property string keysOnTag: ""
    /// The chip that has the keys, which the editor's one focus ring goes round.
    property CardChip keysChip: null
    function noteKeys(chip, has) {
        if (has) editor.keysChip = chip
        else if (editor.keysChip === chip) editor.keysChip = null
    }

    objectName: "mac.orbit.drawer.tags"
    spacing: 8

    /// Whether the chip of `keysOnTag` takes the keys as it is made again: its tag was clicked
    /// from the keys and the change took that chip away with them.
    property bool keysComeBack: false

    // Puts the tag on or takes it off; a chip clicked from the keys (the `at`-th) keeps them, on
    // that tag's chip, also when the change made the chips again (the one clicked is gone with
    // them). A tag nobody carries any more leaves the chips, and the keys go to the chip that
    // took its place, as a list's do when a row goes.
    function toggle(tag, withKeys, at) {
        editor.keysOnTag = tag
        editor.keysComeBack = withKeys
        editor.card.toggleTag(tag)
        if (!editor.keysComeBack) return
        let taking = null
        for (let index = 0; index < chips.count && taking === null; ++index) {
            const chip = chips.itemAt(index)
            if (chip && chip.row.tag === tag) taking = chip
        }
        if (taking === null) taking = at < chips.count ? chips.itemAt(at) : otherChip
        editor.keysComeBack = false
        if (taking && !taking.hasKeys) taking.takeKeys()
    }

    ChipFlow {
        width: editor.width
        availableWidth: editor.width
        spacing: 4
        // By tag: a click or another person's card changes the chips in place, moving a chip
        // whose tag changed places (the person's own tags come first) with the keys on it. Where
        // a chip is made again all the same, the keys stay on that tag's new chip.
        KeyedRows {
            id: choiceRows
            key: "tag"
            moves: true
            rows: afterAFrame.came ? editor.card.tagChoices : []
        }
        AfterAFrame { id: afterAFrame }
        Repeater {
            id: chips
            model: choiceRows
            CardChip {
                id: tagChip
                required property var model
                readonly property var row: model.row
                text: row.title
                selected: row.on
                enabled: editor.card.canEditLabels
                onClicked: editor.toggle(row.tag, hasKeys, model.index)
                onHasKeysChanged: {
                    editor.noteKeys(tagChip, hasKeys)
                    if (hasKeys) editor.keysOnTag = row.tag
                }
                Component.onCompleted: {
                    if (row.tag !== editor.keysOnTag) return
                    if (editor.keysComeBack) {
                        editor.keysComeBack = false
                        takeKeys()
                        return
                    }
                    const at = editor.Window.activeFocusItem
                    if (!at || !at.visible || !(at.activeFocusOnTab || "cursorPosition" in at)) takeKeys()
                }
            }
        }
        CardChip {
            id: otherChip
            objectName: "mac.orbit.drawer.tags.otherChip"
            text: "Other\u2026"
            // Opens the field for a new tag: a button, not a tag to tick.
            accessibleRole: Accessible.Button
            onHasKeysChanged: editor.noteKeys(otherChip, hasKeys)
            enabled: editor.card.canEditLabels
            onClicked: {
                editor.typing = true
                typed.forceActiveFocus()
            }
        }
    }
    // Drawn round the chip that has the keys, as one of its own; nowhere while none has them.
    FocusRing {
        parent: editor.keysChip
        shown: editor.keysChip !== null
        controlRadius: editor.keysChip ? editor.keysChip.radius : 6
    }
    TextBox {
        id: typed
        objectName: "mac.orbit.drawer.tags.other"
        visible: editor.typing && editor.card.canEditLabels
        width: editor.width
        font: MacFont.font("callout", Plimsy.textScale)
        placeholderText: "One word \u00b7 \u21b5 adds it"
        Accessible.name: "New tag"
        readonly property string accessibleDescription: "One word. Return adds it."
        onAccepted: {
            const kept = text
            text = ""
            editor.typing = false
            editor.card.addTag(kept)
        }
    }
    OrbitText {
        width: editor.width
        style: "caption"
        color: Color.muted
        wraps: true
        text: "Tagging applies in Plimsy and your Contacts cards are not updated."
    }
}
