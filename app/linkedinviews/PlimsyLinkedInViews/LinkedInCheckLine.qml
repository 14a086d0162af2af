import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle

// A tickable line: a square box with a check mark when on, then the words (or any label put in
// `label`), the whole line clickable. `toggled` tells the new state; the owner keeps it.
FocusButton {
    id: line
    property bool on: false
    property string style: "callout"
    property alias label: labelHolder.data
    signal toggled(bool on)

    accessibleRole: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: on
    padding: 2
    onClicked: toggled(!on)
    contentItem: Row {
        spacing: 8
        ShapeBox {
            id: box
            anchors.verticalCenter: parent.verticalCenter
            readonly property real side: Math.round(14 * Plimsy.textScale)
            width: side
            height: side
            radius: 3
            fillColor: line.on ? Color.primary : "transparent"
            strokeColor: line.on ? Color.primary : Color.line2
            strokeWidth: 1.5
            Symbol {
                anchors.centerIn: parent
                visible: line.on
                name: "checkmark"
                size: Math.round(10 * Plimsy.textScale)
                color: Color.onPrimary
            }
        }
        Item {
            id: labelHolder
            anchors.verticalCenter: parent.verticalCenter
            width: line.availableWidth - box.width - 8
            height: childrenRect.height
            LinkedInText {
                visible: line.text !== ""
                width: parent.width
                text: line.text
                style: line.style
                wraps: true
                Accessible.ignored: true
            }
        }
    }
}
