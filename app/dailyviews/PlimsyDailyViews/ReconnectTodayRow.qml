import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// One of today's people on Home: the name over the sub line (a click selects the person on the
// Reconnect page and shows it), then the message, call and LinkedIn icons as the Reconnect list
// draws them; each icon also shows the Reconnect page after its hand-off. The name and each icon
// are Tab stops that Return presses. `modelData` is a row of MacHomePageModel.reconnectRows.
Item {
    id: row
    required property MacHomePageModel home
    required property var modelData

    readonly property var words: home.words
    objectName: "mac.home.reconnect.row"
    implicitHeight: Math.max(label.implicitHeight, icons.implicitHeight)
    Accessible.role: Accessible.ListItem
    Accessible.name: modelData.name

    Item {
        id: label
        objectName: "mac.home.reconnect.row.open"
        width: row.width - icons.width - 8
        implicitHeight: lines.implicitHeight
        height: implicitHeight
        anchors.verticalCenter: parent.verticalCenter
        Accessible.role: Accessible.Button
        Accessible.name: row.modelData.name
        Accessible.onPressAction: row.home.openReconnect(row.modelData.key)
        Column {
            id: lines
            width: parent.width
            spacing: 2
            DailyText {
                objectName: "mac.home.reconnect.row.name"
                width: parent.width
                weight: Font.DemiBold
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: row.modelData.name
            }
            DailyText {
                visible: text !== ""
                width: parent.width
                style: "caption"
                color: Color.muted
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: row.modelData.sub
            }
        }
        TapHandler { onTapped: row.home.openReconnect(row.modelData.key) }
        FocusStop { onActivated: row.home.openReconnect(row.modelData.key) }
    }

    Row {
        id: icons
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        FocusButton {
            id: messageButton
            visible: row.modelData.person
            enabled: row.modelData.hasPhone
            objectName: "mac.home.reconnect.row.message"
            Accessible.role: Accessible.Button
            Accessible.name: row.modelData.messageName
            HelpTip { shows: messageButton.hovered; text: messageButton.enabled ? row.words.message : row.words.noNumberHere }
            opacity: enabled ? 1 : Size.disabledOpacity
            width: Math.round(16 * Plimsy.textScale); height: width
            contentItem: Symbol { name: "message"; size: Math.round(14 * Plimsy.textScale); color: Color.muted }
            onClicked: row.home.reconnectHandOff(row.modelData.key, "message")
        }
        FocusButton {
            id: callButton
            visible: row.modelData.person
            enabled: row.modelData.hasPhone
            objectName: "mac.home.reconnect.row.call"
            Accessible.role: Accessible.Button
            Accessible.name: row.modelData.callName
            HelpTip { shows: callButton.hovered; text: callButton.enabled ? row.words.call : row.words.noNumberHere }
            opacity: enabled ? 1 : Size.disabledOpacity
            width: Math.round(16 * Plimsy.textScale); height: width
            contentItem: Symbol { name: "phone"; size: Math.round(14 * Plimsy.textScale); color: Color.muted }
            onClicked: row.home.reconnectHandOff(row.modelData.key, "call")
        }
        FocusButton {
            id: linkedInButton
            visible: row.modelData.hasProfile
            objectName: "mac.home.reconnect.row.linkedIn"
            Accessible.role: Accessible.Button
            Accessible.name: row.modelData.linkedInName
            HelpTip { shows: linkedInButton.hovered; text: row.words.linkedIn }
            width: Math.round(16 * Plimsy.textScale); height: width
            contentItem: LinkedInMark { blue: true; size: Math.round(14 * Plimsy.textScale) }
            onClicked: row.home.reconnectHandOff(row.modelData.key, "linkedIn")
        }
    }
}
