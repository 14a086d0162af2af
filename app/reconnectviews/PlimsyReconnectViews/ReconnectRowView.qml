import QtQuick
import PlimsyStyle
import PlimsyReconnectViews

// One entry of the list: a section's header ("Today · 2", with the due-again gap of a topic), or
// a person's row with the name, the sub line, when they are due, the message, call and LinkedIn
// icons, the topic pills and the possible tries seen in Messages. Clicking a row selects it.
Item {
    id: entry
    required property ReconnectPageView page
    required property string key
    required property bool header
    required property var model

    readonly property bool chosen: !header && page.selected === key
    // A person's row is one list item to a screen reader, the one with the keys while the list
    // has them and it is selected.
    Accessible.role: Accessible.ListItem
    Accessible.ignored: header
    Accessible.name: header ? "" : model.name
    Accessible.selectable: !header
    Accessible.selected: chosen
    implicitHeight: header ? headerRow.implicitHeight + 12 : rowContent.implicitHeight + 12
    height: implicitHeight

    Row {
        id: headerRow
        visible: entry.header
        x: 8
        y: 8
        spacing: 8
        ReconnectText {
            text: entry.header ? entry.model.title : ""
            style: "caption"
            weight: Font.Bold
            Accessible.role: Accessible.Heading
        }
        ReconnectText {
            visible: text !== ""
            text: entry.header && entry.model.subtitle !== undefined ? entry.model.subtitle : ""
            style: "caption"
            color: Color.muted
        }
    }

    Rectangle {
        visible: !entry.header
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: 1
        radius: 6
        color: entry.chosen ? Color.surface2 : "transparent"
    }
    MouseArea {
        visible: !entry.header
        anchors.fill: parent
        onClicked: entry.page.select(entry.key)
    }

    Column {
        id: rowContent
        visible: !entry.header
        objectName: entry.header ? "" : "mac.reconnect.row"
        x: 8
        y: 8
        width: entry.width - 16
        spacing: 4

        Row {
            width: parent.width
            spacing: 8
            Column {
                width: parent.width - due.width - icons.width - 2 * parent.spacing
                spacing: 2
                ReconnectText {
                    objectName: "mac.reconnect.row.name"
                    width: parent.width
                    text: entry.header ? "" : entry.model.name
                    weight: Font.DemiBold
                    // One line at the normal text size, cut at its end; at the larger sizes the
                    // name may take a second line first.
                    wrapMode: Text.Wrap
                    maximumLineCount: Plimsy.textScale > 1 ? 2 : 1
                    elide: Text.ElideRight
                }
                ReconnectText {
                    visible: text !== ""
                    width: parent.width
                    text: entry.header ? "" : entry.model.sub
                    style: "caption"
                    color: Color.muted
                    elide: Text.ElideRight
                }
            }
            ReconnectText {
                id: due
                text: entry.header ? "" : entry.model.due
                style: "caption"
                color: !entry.header && entry.model.out ? Color.gold : Color.muted
            }
            Row {
                id: icons
                spacing: 4
                FocusButton {
                    id: messageButton
                    visible: !entry.header && entry.model.person
                    enabled: !entry.header && entry.model.hasPhone
                    objectName: "mac.reconnect.row.message"
                    Accessible.role: Accessible.Button
                    Accessible.name: entry.page.word("message") + " " + (entry.header ? "" : entry.model.first)
                    HelpTip {
                        shows: messageButton.hovered
                        text: messageButton.enabled ? entry.page.word("message") : entry.page.word("noNumberHere")
                    }
                    opacity: enabled ? 1 : Size.disabledOpacity
                    width: Math.round(16 * Plimsy.textScale); height: width
                    contentItem: Symbol { name: "message"; size: Math.round(14 * Plimsy.textScale); color: Color.muted }
                    onClicked: entry.page.rowHandOff(entry.key, "message")
                }
                FocusButton {
                    id: callButton
                    visible: !entry.header && entry.model.person
                    enabled: !entry.header && entry.model.hasPhone
                    objectName: "mac.reconnect.row.call"
                    Accessible.role: Accessible.Button
                    Accessible.name: entry.page.word("call") + " " + (entry.header ? "" : entry.model.first)
                    HelpTip {
                        shows: callButton.hovered
                        text: callButton.enabled ? entry.page.word("call") : entry.page.word("noNumberHere")
                    }
                    opacity: enabled ? 1 : Size.disabledOpacity
                    width: Math.round(16 * Plimsy.textScale); height: width
                    contentItem: Symbol { name: "phone"; size: Math.round(14 * Plimsy.textScale); color: Color.muted }
                    onClicked: entry.page.rowHandOff(entry.key, "call")
                }
                // Made only for a row with a profile: most rows have none, and the mark is
                // the row's dearest part to make.
                Loader {
                    active: !entry.header && entry.model.hasProfile
                    visible: active
                    sourceComponent: FocusButton {
                        id: linkedInButton
                        objectName: "mac.reconnect.row.linkedIn"
                        Accessible.role: Accessible.Button
                        Accessible.name: entry.page.word("linkedIn") + " " + (entry.header ? "" : entry.model.first)
                        HelpTip { shows: linkedInButton.hovered; text: entry.page.word("linkedIn") }
                        width: Math.round(16 * Plimsy.textScale); height: width
                        contentItem: LinkedInMark { blue: true; size: Math.round(14 * Plimsy.textScale) }
                        onClicked: entry.page.rowHandOff(entry.key, "linkedIn")
                    }
                }
            }
        }

        Flow {
            width: parent.width
            spacing: 4
            visible: pills.count > 0
            Repeater {
                id: pills
                model: entry.header ? null : entry.model.pills
                delegate: Rectangle {
                    required property string text
                    required property bool tried
                    objectName: "mac.reconnect.pill"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    width: pillText.implicitWidth + 12
                    height: pillText.implicitHeight + 2
                    radius: height / 2
                    color: tried ? Color.gold : Color.surface2
                    ReconnectText {
                        id: pillText
                        anchors.centerIn: parent
                        text: parent.text
                        style: "caption"
                        weight: Font.DemiBold
                        color: parent.tried ? Color.onPrimary : Color.muted
                        Accessible.ignored: true
                    }
                }
            }
        }

        Repeater {
            model: entry.header ? null : entry.model.offers
            delegate: ReconnectSawLine {
                width: rowContent.width
                page: entry.page
            }
        }
    }
}
