import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsyComposeViews

// The Crews page: what a crew and a group chat are, the crews from the phone and this
// computer's Messages group chats, each with its buttons and its members. The chats are the
// list's rows, built only as they scroll into view; everything above them is its header and
// what follows them its footer.
ListView {
    id: root
    required property CrewsPageModel page
    /// Shown in a card when there are no crews and no phone: the phone-only line.
    property Component phoneOnlyLine: null

    // The page's chats, read once for each change of them; the rows read theirs from here. A
    // change that keeps their number keeps the rows and the scroll position.
    readonly property var chatRows: root.page.threadsScanned ? root.page.chats : []
    readonly property real columnWidth: Math.max(0, Math.min(width - 64, 860))

    objectName: "mac.crews"
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // Only the rows in view are made, until the keys come into the list: then a view's height of
    // rows below it is made too, so Tab and the arrows have a next row to scroll to. Those rows
    // are made on the frame after the keys came in: a switch to the page hands it the keys, and
    // its first frame then drew twice the rows it shows.
    readonly property bool keysInside: {
        for (let at = Window.activeFocusItem; at; at = at.parent)
            if (at === root) return true
        return false
    }
    property bool rowsForKeys: false
    property bool keysFrameBegun: false
    onKeysInsideChanged: if (!keysInside) {
        rowsForKeys = false
        keysFrameBegun = false
    }
    Connections {
        target: root.keysInside && !root.rowsForKeys ? root.Window.window : null
        // The first frame since the keys came in begins, and asks for the next; that one's rows
        // come after the first was drawn.
        function onAfterAnimating() {
            if (root.keysFrameBegun) {
                root.rowsForKeys = true
                return
            }
            root.keysFrameBegun = true
            root.Window.window.update()
        }
    }
    cacheBuffer: rowsForKeys ? height : 0
    Controls.ScrollBar.vertical: Controls.ScrollBar {}
    Accessible.role: Accessible.Pane

    Component.onCompleted: page.appear()

    // When the header changes height the list keeps its rows where they are, which leaves a page
    // shown at its top part way down (the crews land after the chats on a first visit). At its
    // top, the page stays there.
    property bool keepsTop: true
    onContentYChanged: keepsTop = contentY - originY < 0.5
    onOriginYChanged: if (keepsTop) contentY = originY

    Rectangle { parent: root; anchors.fill: parent; z: -1; color: Color.bg }

    component SectionHead: ComposeText {
        topPadding: 8
        style: "caption"
        weight: Font.DemiBold
        color: Color.muted
        Accessible.role: Accessible.Heading
    }
    component ListCard: Rectangle {
        default property alias rows: list.data
        width: parent.width
        // Without rows the card is its outline alone.
        height: Math.max(list.implicitHeight, 2)
        radius: 12
        color: Color.surface
        border.width: 1
        border.color: Color.line
        Column { id: list; width: parent.width }
    }
    component Card: Rectangle {
        default property alias content: inner.data
        width: parent.width
        height: inner.implicitHeight + 32
        radius: 12
        color: Color.surface
        border.width: 1
        border.color: Color.line
        Column { id: inner; x: 16; y: 16; width: parent.width - 32; spacing: 12 }
    }

    header: Item {
        width: root.width
        // 32 above the column, 12 before the chats' card or the find card.
        height: stack.implicitHeight + 44
        Column {
            id: stack
            x: 32
            y: 32
            width: root.columnWidth
            spacing: 12

            ComposeText {
                text: ComposeWords.word("crewsTitle")
                style: "title2"
                weight: Font.Bold
                Accessible.role: Accessible.Heading
            }

            Rectangle {
                objectName: "mac.crews.explainer"
                width: parent.width
                height: explainerLines.implicitHeight + 24
                radius: 12
                color: Color.surface
                border.width: 1
                border.color: Color.line
                Accessible.role: Accessible.StaticText
                Accessible.name: root.page.explainer.join(" ")
                Column {
                    id: explainerLines
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 4
                    Repeater {
                        model: root.page.explainer
                        delegate: ComposeText {
                            required property string modelData
                            width: explainerLines.width
                            wraps: true
                            text: modelData
                            style: "callout"
                            color: Color.muted
                        }
                    }
                }
            }

            Column {
                objectName: "mac.crews.plimsy"
                width: parent.width
                spacing: 12
                SectionHead { text: ComposeWords.word("plimsyCrews").toUpperCase() }
                Card {
                    visible: root.page.crews.length === 0
                    Loader {
                        width: parent.width
                        active: root.page.alone && root.phoneOnlyLine !== null
                        visible: active
                        sourceComponent: root.phoneOnlyLine
                    }
                    ComposeText {
                        objectName: "mac.crews.empty"
                        visible: !root.page.alone || root.phoneOnlyLine === null
                        width: parent.width
                        wraps: true
                        text: root.page.crewsEmptyLine
                        color: Color.muted
                    }
                }
                ListCard {
                    visible: root.page.crews.length > 0
                    // A change that keeps the crews' number (one opened or closed) keeps the
                    // rows, so the arrow pressed keeps the keys and is heard opening; each row
                    // says which crew it is, for where the rows are made again.
                    Repeater {
                        id: crewRows
                        model: root.page.crews.length
                        delegate: Column {
                            id: crewSlot
                            required property int index
                            readonly property var crew: root.page.crews[index]
                            readonly property string focusSubject: crew ? crew.id : ""
                            width: stack.width
                            PlimsyCrewRow { width: parent.width; crew: crewSlot.crew; page: root.page }
                            Rectangle {
                                visible: crewSlot.index < crewRows.count - 1
                                width: parent.width
                                height: 1
                                color: Color.line
                            }
                        }
                    }
                }
                ComposeText {
                    visible: root.page.crews.length > 0
                    width: parent.width
                    wraps: true
                    text: ComposeWords.word("crewsReadOnly")
                    style: "caption"
                    color: Color.muted
                }
            }

            SectionHead { text: ComposeWords.word("messagesGroupChats").toUpperCase() }
        }
    }

    model: root.chatRows.length
    delegate: Item {
        id: chatSlot
        required property int index
        readonly property var chat: root.chatRows[index]
        // A count's row says which chat it is.
        readonly property string focusSubject: chat ? chat.id : ""
        readonly property bool last: index === root.chatRows.length - 1

        width: root.width
        height: chatColumn.implicitHeight

        // This row's slice of the chats' card: its outline, rounded at the first and last row.
        Item {
            x: 32
            width: root.columnWidth
            height: parent.height
            clip: true
            Rectangle {
                y: chatSlot.index === 0 ? 0 : -radius * 2
                width: parent.width
                height: parent.height - y + (chatSlot.last ? 0 : radius * 2)
                radius: 12
                color: Color.surface
                border.width: 1
                border.color: Color.line
            }
        }
        Column {
            id: chatColumn
            x: 32
            width: root.columnWidth
            GroupChatRow { width: parent.width; chat: chatSlot.chat; page: root.page }
            Rectangle {
                visible: !chatSlot.last
                width: parent.width
                height: 1
                color: Color.line
            }
        }
    }

    footer: Item {
        width: root.width
        height: foot.implicitHeight + 32
        Column {
            id: foot
            x: 32
            width: root.columnWidth
            topPadding: root.page.threadsScanned && root.chatRows.length > 0 ? 12 : 0
            spacing: 12
            // Without chats the card is its outline alone.
            Rectangle {
                objectName: "mac.crews.chats"
                visible: root.page.threadsScanned && root.chatRows.length === 0
                width: parent.width
                height: 2
                radius: 1
                color: Color.surface
                border.width: 1
                border.color: Color.line
            }
            ComposeText {
                objectName: "mac.crews.chatsFoot"
                visible: root.page.threadsScanned
                width: parent.width
                wraps: true
                text: root.page.chatsFoot
                style: "caption"
                color: Color.muted
            }

            Card {
                objectName: "mac.crews.find"
                visible: !root.page.threadsScanned
                ComposeText {
                    width: parent.width
                    wraps: true
                    text: ComposeWords.word("crewsEmpty")
                    color: Color.muted
                }
                MacButton {
                    objectName: "mac.crews.findButton"
                    look: "pink"
                    small: true
                    text: ComposeWords.word("crewsFind")
                    enabled: root.page.canFind
                    onClicked: root.page.find()
                }
                ComposeText {
                    visible: text !== ""
                    text: root.page.findLine
                    style: "caption"
                    color: Color.muted
                }
            }
        }
    }
}
