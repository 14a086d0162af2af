pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyReconnectViews

// The left column: the title and quiet line; then, once a page is built, the side picker, the
// chips, the outreach strip of a topic and the sectioned list (or its empty line).
Item {
    id: column
    required property ReconnectPageView page
    /// The room at the column's foot that a notice drawn over it takes: the list's last row
    /// scrolls clear of it.
    property real footRoom: 0

    Column {
        id: head
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8

        Column {
            width: parent.width
            spacing: 4
            ReconnectText {
                text: column.page.title
                style: "title2"
                weight: Font.Bold
                Accessible.role: Accessible.Heading
            }
            ReconnectText {
                objectName: "mac.reconnect.quietLine"
                visible: column.page.hasPage
                width: parent.width
                text: column.page.quietLine
                style: "caption"
                color: Color.muted
                wraps: true
            }
        }

        // All, Personal and Business with their counts.
        Row {
            objectName: "mac.reconnect.split"
            visible: column.page.hasPage
            spacing: 2
            Repeater {
                model: column.page.sides
                delegate: FocusButton {
                    id: side
                    required property string key
                    required property string label
                    required property string a11y
                    required property bool on
                    objectName: "mac.reconnect.split." + key
                    Accessible.name: a11y
                    accessibleRole: Accessible.RadioButton
                    Accessible.checked: on
                    padding: 6
                    text: label
                    contentItem: ReconnectText {
                        text: side.label
                        style: "callout"
                        weight: side.on ? Font.DemiBold : -1
                        color: side.on ? Color.onPrimary : Color.text
                        Accessible.ignored: true
                    }
                    background: Rectangle { radius: 6; color: side.on ? Color.primary : Color.surface2 }
                    onClicked: column.page.setSide(key)
                }
            }
        }

        // Reason chips, then the outreach label and the topic chips, wrapping onto more lines
        // rather than running past the column's edge; a chip wider than the column is elided.
        Flow {
            id: chipFlow
            objectName: "mac.reconnect.chips"
            visible: column.page.hasPage && column.page.chips.count > 0
            width: parent.width
            height: visible ? implicitHeight : 0
            spacing: 4
            Repeater {
                model: column.page.chips
                delegate: Row {
                    required property string key
                    required property string text
                    required property string spoken
                    required property bool on
                    required property bool topic
                    required property bool first
                    spacing: 4
                    ReconnectText {
                        id: outreachLabel
                        visible: parent.first
                        anchors.verticalCenter: parent.verticalCenter
                        leftPadding: 4
                        text: column.page.outreachLabel
                        style: "caption"
                        weight: Font.Bold
                        color: Color.gold
                    }
                    ReconnectChipButton {
                        width: Math.min(implicitWidth, chipFlow.width
                                        - (outreachLabel.visible ? outreachLabel.implicitWidth + parent.spacing : 0))
                        text: parent.text
                        Accessible.name: parent.spoken
                        on: parent.on
                        topic: parent.topic
                        onClicked: column.page.toggleChip(parent.key)
                    }
                }
            }
        }

        ReconnectStrip {
            visible: column.page.hasPage && column.page.hasStrip
            width: parent.width
            page: column.page
        }
    }

    ReconnectText {
        objectName: "mac.reconnect.empty"
        visible: column.page.emptyText !== ""
        x: 16
        y: head.y + head.height + 12
        text: column.page.emptyText
        style: "callout"
        color: Color.muted
    }

    ListView {
        id: rows
        objectName: "mac.reconnect.list"
        Accessible.role: Accessible.List
        Accessible.name: column.page.title
        // A Tab stop: Up and Down move the selection along the people, past the section heads.
        // The selected person's row is the list's current item, which holds the keys while the
        // list has them: a screen reader hears each person as the selection reaches them.
        activeFocusOnTab: true
        currentIndex: {
            const list = column.page.rows
            for (let index = 0; index < list.count; ++index)
                if (list.get(index).key === column.page.selected) return index
            return -1
        }
        highlightFollowsCurrentItem: false
        Keys.onUpPressed: column.moveSelection(-1)
        Keys.onDownPressed: column.moveSelection(1)
        visible: column.page.hasPage && column.page.rows.count > 0
        x: 8
        y: head.y + head.height + 8
        width: parent.width - 16
        height: parent.height - y
        bottomMargin: column.footRoom
        clip: true
        model: column.page.rows
        boundsBehavior: Flickable.StopAtBounds
        // Only the rows in view are made, until the keys come into the list: then a view's height of
        // rows below it is made too, so Tab and the arrows have a next row to scroll to.
        readonly property bool keysInside: {
            for (let at = Window.activeFocusItem; at; at = at.parent)
                if (at === rows) return true
            return false
        }
        cacheBuffer: keysInside ? height : 0
        Controls.ScrollBar.vertical: Controls.ScrollBar {}
        delegate: ReconnectRowView {
            width: rows.width
            page: column.page
        }
    }
    FocusRing {
        control: rows
        shown: rows.activeFocus
        controlRadius: 8
    }

    // Selects the next person up (-1) or down (1) from the selected one; from none, the first.
    function moveSelection(step) {
        const list = column.page.rows
        let at = -1
        for (let index = 0; index < list.count; ++index) {
            if (list.get(index).key === column.page.selected) {
                at = index
                break
            }
        }
        for (let index = at < 0 ? 0 : at + step; index >= 0 && index < list.count; index += step) {
            const row = list.get(index)
            if (row.header) continue
            column.page.select(row.key)
            rows.positionViewAtIndex(index, ListView.Contain)
            return
        }
    }
}
