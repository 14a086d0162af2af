import QtQuick
import PlimsyStyle

// The grid's tick box: a click anywhere in its frame, or a screen reader's toggle or press, runs
// `toggled` once.
Item {
    id: check
    /// Whether it is ticked.
    property bool on: false
    /// What accessibility reads for it.
    property string label
    signal toggled()

    readonly property real zoom: Plimsy.textScale

    implicitWidth: 22 * zoom
    implicitHeight: 28 * zoom
    Accessible.role: Accessible.CheckBox
    Accessible.name: label
    Accessible.checked: on
    // A screen reader ticks it as a click does.
    Accessible.onToggleAction: check.toggled()
    Accessible.onPressAction: check.toggled()

    Rectangle {
        anchors.centerIn: parent
        width: 14 * check.zoom
        height: width
        radius: 3
        color: check.on ? Color.primary : "transparent"
        border.width: check.on ? 0 : 1.4
        border.color: Color.muted
        opacity: check.enabled ? 1 : 0.4
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: check.on
            text: "\u2713"
            color: Color.onPrimary
            font.pixelSize: Math.round(11 * check.zoom)
            font.bold: true
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: check.toggled()
    }
}
