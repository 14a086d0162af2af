import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyComposeViews

// The Composer page: "Composer" with its two steps, the target pane beside the draft pane, the
// toast at the bottom and the queue sheet while a queue runs.
Rectangle {
    id: root
    required property QtObject page
    /// The window's pane widths; none draws the target pane at 300.
    property QtObject panes: null
    /// The divider drawn over the target pane's trailing edge (the window supplies it).
    property Component divider: null
    readonly property real paneWidth: panes ? (panes.kept, panes.width("composerTo")) : 300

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
        x: toPane.x + toPane.width + 4
        y: toPane.y
        height: toPane.height
        sourceComponent: root.divider
    }
    ComposeDraftPane {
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
        visible: root.page.toast !== ""
        line: root.page.toast
    }

    ComposeQueueSheet {
        page: root.page
    }
}
