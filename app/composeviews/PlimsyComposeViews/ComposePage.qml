import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyComposeViews

// The Composer page: "Composer" with its two steps, the target pane beside the draft pane, the
// toast at the bottom and the queue sheet while a queue runs.
Rectangle {
    id: root
    required property ComposePageModel page
    /// Whether the window says the page's toast, over its panes and sheets; else the page draws
    /// it itself.
    property bool windowNotice: false
    /// The window's pane widths; none draws the target pane at 300.
    property QtObject panes: null
    /// The divider drawn over the target pane's trailing edge (the window supplies it).
    property Component divider: null
    // The target pane's width: the one the user kept; else 300 at the default text size and wider
    // with larger text, so that the search hint keeps to one line: within the pane's limits and
    // what leaves the draft pane room (its placeholder wraps past 300, its send buttons never
    // narrower than the widest), and past half the page only as far as the hint needs.
    readonly property real paneWidth: {
        if (!panes) return 300
        if (panes.kept.composerTo !== undefined) return panes.width("composerTo")
        const wanted = Math.max(Math.min(Math.round(300 * Plimsy.textScale), Math.round(width / 2)),
                                Math.ceil(toPane.hintLineWidth))
        const grown = Math.min(wanted, Math.floor(width - 22 - 16 - 22 - Math.max(Math.min(draft.leastWidth, 300), draft.buttonsWidth)))
        // A drag of nothing holds a width to the pane's limits.
        return Math.max(panes.width("composerTo"), panes.dragged("composerTo", grown, 0))
    }

    objectName: "mac.compose"
    color: Color.bg
    Accessible.role: Accessible.Pane

    Component.onCompleted: page.appear()

    Row {
        id: head
        x: 22
        y: 22
        spacing: 12
        ComposeText {
            text: ComposeWords.word("title")
            style: "title2"
            weight: Font.Bold
            Accessible.role: Accessible.Heading
        }
        ComposeText {
            anchors.baseline: parent.children[0].baseline
            text: ComposeWords.word("steps")
            style: "callout"
            color: Color.muted
        }
    }

    ComposeToPane {
        id: toPane
        x: 22
        y: head.y + head.height + 12
        width: root.paneWidth
        height: root.height - y - 22
        page: root.page
    }
    Loader {
        id: dividerHolder
        x: toPane.x + toPane.width + 4
        y: toPane.y
        height: toPane.height
        sourceComponent: root.divider
    }
    // A drag of the divider starts from the width the pane is drawn at.
    Binding {
        target: dividerHolder.item
        when: dividerHolder.item !== null
        property: "current"
        value: root.paneWidth
    }
    ComposeDraftPane {
        id: draft
        x: toPane.x + toPane.width + 16
        y: toPane.y
        width: root.width - x - 22
        height: toPane.height
        page: root.page
    }

    ComposeToast {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 86
        visible: root.page.toast !== "" && !root.windowNotice
        line: root.page.toast
    }

    ComposeQueueSheet {
        page: root.page
        // Closed with the keys in it (Done clears the draft, and with it the Send they came
        // from), it leaves them on no control: they go to the search.
        onClosed: Qt.callLater(() => {
            const at = root.Window.activeFocusItem
            if (root.visible && (at === null || at === root.Window.contentItem)) toPane.takeKeys()
        })
    }
}
