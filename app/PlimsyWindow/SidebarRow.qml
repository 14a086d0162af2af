import QtQuick
import PlimsyStyle
import PlimsyWindow

// One sidebar row: symbol, title and the row's count; a click selects its page.
Rectangle {
    id: row
    required property WindowContext context
    required property string item
    required property string title
    required property string symbol
    required property string help
    /// Whether the sidebar's keys are on this row (it draws the focus ring).
    property bool keyCursor: false

    readonly property bool selected: context.selection === item
    readonly property string count: item === "people" ? context.peopleCount
                                  : item === "crews" ? context.crewsCount : ""
    readonly property string accentCount: item === "compose" ? context.composerCount
                                        : item === "reconnect" ? context.reconnectCount : ""
    readonly property string accentLabel: item === "compose" ? context.composerCountLabel
                                        : item === "reconnect" ? context.reconnectCountLabel : ""

    objectName: "mac.sidebar." + item
    implicitHeight: Math.max(28, label.implicitHeight + 10)
    radius: 6
    color: selected ? Qt.rgba(1, 1, 1, 0.10) : (hover.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent")

    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Accessible.description: help
    Accessible.selected: selected

    HoverHandler {
        id: hover
        // A window that opens under a still pointer hovers the row without anyone pointing at it:
        // the tooltip waits until the pointer has moved over the row.
        property point seenAt
        property bool seen: false
        property bool moved: false
        onHoveredChanged: {
            seen = false
            moved = false
        }
        onPointChanged: {
            if (!hovered || moved) return
            if (!seen) {
                seen = true
                seenAt = point.position
            } else if (point.position.x !== seenAt.x || point.position.y !== seenAt.y) {
                moved = true
            }
        }
    }
    TapHandler { onTapped: row.context.selectItem(row.item) }
    FocusRing { shown: row.keyCursor; controlRadius: row.radius }
    HelpTip { shows: hover.hovered && hover.moved && row.help.length > 0; delay: 800; text: row.help }

    Symbol {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        name: row.symbol
        size: Math.round(16 * Plimsy.textScale)
        color: row.selected ? Color.primary : Color.muted
    }

    MacText {
        id: label
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: countText.left
        anchors.verticalCenter: parent.verticalCenter
        textStyle: "body"
        text: row.title
        color: Color.text
        elide: Text.ElideRight
    }

    MacText {
        id: countText
        objectName: row.accentCount.length > 0 ? "mac.sidebar." + row.item + ".count"
                                               : (row.count.length > 0 ? "mac.sidebar." + row.item + ".count" : "")
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        textStyle: "caption"
        weight: row.accentCount.length > 0 ? Font.DemiBold : -1
        text: row.accentCount.length > 0 ? row.accentCount : row.count
        color: row.accentCount.length > 0 ? Color.gold : Color.muted
        visible: text.length > 0
        Accessible.name: row.accentCount.length > 0 ? row.accentLabel : text
    }
}
