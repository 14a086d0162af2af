pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import PlimsyStyle
import PlimsyText
import PlimsyComposeViews

// The draft pane: what is about to be sent, in send order, the one text that goes into every
// message, the question after a single hand-off, the notes and the send buttons.
ColumnLayout {
    id: pane
    required property ComposePageModel page

    /// The least width that keeps the text box's placeholder on its line.
    readonly property real leastWidth: placeholder.implicitWidth + 2 * placeholder.x
    /// The least width the pane's lines need: its widest send button, stacked (every other
    /// line wraps).
    readonly property real buttonsWidth: sendButtons.leastWidth

    objectName: "mac.compose.draft"
    spacing: 12

    // The step's name, and at the right what the draft holds: where the pane is narrow (the
    // largest text in a small window) the count wraps under itself rather than push the pane
    // wider than the window.
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ComposeText {
            text: ComposeWords.word("composeStep")
            style: "headline"
        }
        ComposeText {
            objectName: "mac.compose.header"
            visible: pane.page.hasRows
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            wraps: true
            horizontalAlignment: Text.AlignRight
            text: pane.page.header
            style: "callout"
            color: Color.muted
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 96
        radius: 8
        color: Color.surface2
        border.width: 1
        border.color: Color.line2

        Controls.ScrollView {
            anchors.fill: parent
            // A panel to a screen reader, named by the step it is.
            Accessible.name: ComposeWords.word("composeStep")
            Controls.TextArea {
                id: editor
                objectName: "mac.compose.text"
                padding: 8
                wrapMode: TextEdit.Wrap
                text: pane.page.text
                font: MacFont.font("body", Plimsy.textScale, 0, -1)
                color: Color.text
                background: null
                onTextChanged: if (text !== pane.page.text) pane.page.text = text
                Accessible.name: ComposeWords.word("placeholder")
                // A message has no use for tab characters: Tab and Shift+Tab move on, as in a form.
                Keys.onTabPressed: (event) => {
                    editor.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                    event.accepted = true
                }
                Keys.onBacktabPressed: (event) => {
                    editor.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    event.accepted = true
                }
            }
        }
        ComposeText {
            id: placeholder
            x: 12
            y: 12
            // Where the search's hint takes the room (the largest text in a small window), it
            // wraps within the box, as the message it stands for does.
            width: Math.min(implicitWidth, parent.width - 2 * x)
            wraps: true
            visible: editor.length === 0
            text: ComposeWords.word("placeholder")
            color: Color.muted
        }
    }

    ComposeAskOne {
        Layout.fillWidth: true
        visible: pane.page.asksOne
        page: pane.page
    }

    ComposeText {
        objectName: "mac.compose.empty"
        visible: !pane.page.hasRows
        Layout.fillWidth: true
        wraps: true
        text: ComposeWords.word("nothingYet")
        style: "callout"
        color: Color.muted
    }

    Flickable {
        objectName: "mac.compose.rows"
        visible: pane.page.hasRows
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentHeight: rowsColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Controls.ScrollBar.vertical: Controls.ScrollBar { policy: Controls.ScrollBar.AlwaysOn }
        Column {
            id: rowsColumn
            width: parent.width - 12
            spacing: 8
            Repeater {
                model: pane.page.rows
                delegate: ComposeRowView {
                    required property var modelData
                    width: rowsColumn.width
                    row: modelData
                    page: pane.page
                }
            }
        }
    }
    Item {
        visible: !pane.page.hasRows
        Layout.fillHeight: true
    }

    Column {
        Layout.fillWidth: true
        spacing: 4
        ComposeText {
            width: parent.width
            wraps: true
            text: ComposeWords.word("sendOrder")
            style: "caption"
            color: Color.muted
        }
        ComposeText {
            objectName: "mac.compose.opensLine"
            width: parent.width
            wraps: true
            text: ComposeWords.word("opensInMessages")
            style: "caption"
            weight: Font.DemiBold
            color: Color.muted
        }
        ComposeText {
            objectName: "mac.compose.needsWords"
            visible: pane.page.needsWords
            text: ComposeWords.word("needsWords")
            style: "caption"
            color: Color.gold
        }
    }

    ComposeSendButtons {
        id: sendButtons
        Layout.fillWidth: true
        visible: pane.page.hasRows
        page: pane.page
    }
}
