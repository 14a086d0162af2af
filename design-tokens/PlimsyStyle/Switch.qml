import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// An on/off switch tinted in the good green; its label is read by accessibility, not drawn. The
// caller owns the value: set `checked`, and listen to `toggled`. With `asksOnly` a press does not
// move the switch itself: it is `clicked`, and the switch moves when the caller's value does.
T.Switch {
    id: control

    property string label
    property bool asksOnly: false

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
        if (!asksOnly) {
            toggle()
            toggled()
        }
        clicked()
    }
    checkable: !asksOnly
    Accessible.checkable: true
    Accessible.checked: checked
    // A switch is heard as on or off, never as a push button: the nearest role this Qt's screen
    // reader bridge has for it is the check box.
    readonly property int accessibleRole: Accessible.CheckBox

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
