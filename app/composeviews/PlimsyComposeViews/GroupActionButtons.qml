import QtQuick
import PlimsyStyle
import PlimsyComposeViews

// The two buttons beside a crew or group chat: into the Composer ("Add"/"Added" staying on
// the page, or "Composer" going there) and "Message". Disabled, with the reason as help, when
// the group has no address on this computer; without group actions they do nothing.
Row {
    id: buttons
    /// The window's group actions.
    property GroupActions actions: null
    /// "crew:" and the crew's id, or "chat:" and the chat's row id.
    required property string key
    /// The crew's or chat's name: each button is heard with it, as a list of them shows each
    /// beside its own.
    property string groupName
    property bool stays: true

    readonly property int revision: actions ? actions.revision : 0
    readonly property bool canReach: Recompute.on(revision, actions !== null && actions.canReach(key))
    readonly property bool knows: Recompute.on(revision, actions !== null && actions.knows(key))
    readonly property bool added: Recompute.on(revision, stays && actions !== null && actions.isAdded(key))

    /// A button's words with the group's name.
    function spokenWith(words: string): string {
        return groupName.length > 0 ? words + " \u00b7 " + groupName : words
    }

    spacing: 4
    Component.onCompleted: if (!knows && actions) actions.prepare()
    onKnowsChanged: if (!knows && actions) actions.prepare()
    // A kept row shown for another group asks too.
    onKeyChanged: if (actions && !actions.knows(key)) actions.prepare()

    // "Added" is made only where a group can stay added (not beside a card's chats and crews,
    // where the button goes to the Composer instead), and shows while the group is.
    Loader {
        active: buttons.stays
        visible: buttons.added
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: ComposeChip {
            objectName: "mac.group.compose"
            on: true
            text: ComposeWords.word("added")
            Accessible.name: buttons.spokenWith(text)
            help: ComposeWords.word("removeRow")
            onClicked: if (buttons.actions) buttons.actions.toggle(buttons.key)
        }
    }
    MacButton {
        objectName: "mac.group.compose"
        visible: !buttons.added
        look: "quiet"
        enabled: buttons.canReach
        text: buttons.stays ? ComposeWords.word("add") : ComposeWords.word("toComposer")
        Accessible.name: buttons.spokenWith(text)
        Accessible.description: !buttons.canReach ? ComposeWords.word("noOneToOpen")
                                : buttons.stays ? ComposeWords.word("addHelp") : ComposeWords.word("toComposerHelp")
        onClicked: {
            if (!buttons.actions) return
            if (buttons.stays) buttons.actions.toggle(buttons.key)
            else buttons.actions.compose(buttons.key)
        }
    }
    MacButton {
        objectName: "mac.group.messages"
        look: "quiet"
        enabled: buttons.canReach
        text: ComposeWords.word("groupMessage")
        Accessible.name: buttons.spokenWith(text)
        Accessible.description: buttons.canReach ? ComposeWords.word("groupMessageHelp") : ComposeWords.word("noOneToOpen")
        onClicked: if (buttons.actions) buttons.actions.message(buttons.key)
    }
}
