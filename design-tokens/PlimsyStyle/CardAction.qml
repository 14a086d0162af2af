import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// A small capsule action on a card: a 32-point capsule centred in a tap area at least 44 high,
// all of which presses it.
FocusButton {
    id: control

    property string title
    /// "neutral" or "reconnect".
    property string tone: "neutral"
    property bool filled: false

    text: title
    padding: 0
    implicitWidth: capsule.implicitWidth
    implicitHeight: Math.max(Size.tapTarget, capsule.implicitHeight)

    contentItem: Item {
        CardActionLabel {
            id: capsule
            objectName: "capsule"
            anchors.centerIn: parent
            width: parent.width
            title: control.title
            tone: control.tone
            filled: control.filled
        }
    }
}
