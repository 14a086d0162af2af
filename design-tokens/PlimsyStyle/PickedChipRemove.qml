import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// The cross that removes a picked item: 28 points wide and `chipHeight` high, all of it tappable.
FocusButton {
    id: control

    /// What accessibility reads.
    property string label
    /// Accessibility identifier; absent gives the empty one.
    property var identifier
    property real chipHeight: Size.chip

    objectName: identifier !== undefined && identifier !== null ? identifier : ""
    padding: 0
    implicitWidth: 28
    implicitHeight: chipHeight
    Accessible.name: label

    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: "xmark"
            size: 10
            color: Color.onPrimary
        }
    }
}
