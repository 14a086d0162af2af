import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// An on/off switch tinted in the good green; its label is read by accessibility, not drawn. The
// caller owns the value: set `checked`, and listen to `toggled`.
T.Switch {
    id: control

    property string label

    text: label
    padding: 0
    implicitWidth: 51
    implicitHeight: 31
    Accessible.name: label
    focusPolicy: Qt.StrongFocus
    // Return and Enter flip a focused switch as Space does.
    Keys.onReturnPressed: flipFromKeyboard()
    Keys.onEnterPressed: flipFromKeyboard()
    function flipFromKeyboard() {
        if (!enabled) return
        toggle()
        toggled()
        clicked()
    }

    FocusRing { controlRadius: control.height / 2 }

    indicator: ShapeBox {
        implicitWidth: 51
        implicitHeight: 31
        radius: Radius.pill
        fillColor: control.checked ? Color.good : Color.toggleOff

        ShapeBox {
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            width: 27
            height: 27
            radius: Radius.pill
            fillColor: "white"
        }
    }
    contentItem: Item {}
}
