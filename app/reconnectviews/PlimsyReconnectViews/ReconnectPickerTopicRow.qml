import QtQuick
import PlimsyStyle

// One topic the picker offers: ticked when picked or when everyone is on it already (then drawn
// at 40%); a click toggles it, a double-click adds everyone to it and closes.
Item {
    id: topicRow
    required property string key
    required property string name
    required property string people
    required property bool on
    required property bool already
    signal toggle()
    signal addAndClose()

    objectName: "mac.reconnect.picker.topic"
    Accessible.role: Accessible.CheckBox
    Accessible.name: name
    Accessible.checked: on
    Accessible.onPressAction: toggle()
    opacity: already ? 0.4 : 1
    implicitHeight: content.implicitHeight + 8
    height: implicitHeight

    Row {
        id: content
        x: 4
        y: 4
        width: parent.width - 8
        spacing: 6
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: topicRow.on ? "checkmark.square.fill" : "square"
            size: 14
            color: topicRow.on ? Color.gold : Color.muted
        }
        ReconnectText {
            width: content.width - 20 - count.width - 2 * content.spacing
            text: topicRow.name
            style: "callout"
            weight: topicRow.on ? Font.DemiBold : -1
        }
        ReconnectText {
            id: count
            text: topicRow.people
            style: "caption"
            color: Color.muted
        }
    }
    MouseArea {
        anchors.fill: parent
        // A single click waits to see that no double-click follows.
        Timer { id: single; interval: 250; onTriggered: topicRow.toggle() }
        onClicked: single.restart()
        onDoubleClicked: {
            single.stop()
            if (!topicRow.already) topicRow.addAndClose()
        }
    }
}
