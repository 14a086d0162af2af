import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// The base of every button look: a Tab stop that draws the focus ring while focused from the
// keyboard, and that Return or Enter presses as Space does (once
// for a key held down). The ring is made the first time the
// button is focused from the keys and kept after: most buttons never are, and a table row holds
// several.
T.AbstractButton {
    id: control

    // Sized by its content and background, as Qt's own button looks are.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.StrongFocus
    /// What a screen reader takes it for. Qt sets a button's Accessible.role back to Button
    /// whenever accessibility starts, so a button that is a check box or a radio button names
    /// that role here.
    property int accessibleRole: Accessible.Button
    Accessible.role: accessibleRole
    // Qt also writes the button's own `checked` over Accessible.checked whenever accessibility
    // starts, so a ticked box or chosen radio button would be read as not ticked: the button's own
    // follows what the control says it is.
    checked: Accessible.checked
    // Spoken by its words, also when they arrive after the button is made.
    Accessible.name: text
    Keys.onReturnPressed: (event) => control.pressFromKeyboard(event)
    Keys.onEnterPressed: (event) => control.pressFromKeyboard(event)

    // A key held down presses once: its repeats are taken and do nothing.
    function pressFromKeyboard(event) {
        if (!control.enabled) return
        event.accepted = true
        if (event.isAutoRepeat) return
        if (control.checkable) control.toggle()
        control.clicked()
    }

    /// True while an act the button started runs (the window's press gate sets it): the button
    /// is shaded and takes no press until the act's result shows.
    property bool busy: false
    property Item busyShade: null
    onBusyChanged: {
        if (busy && busyShade === null)
            busyShade = Qt.createComponent("BusyShade.qml").createObject(control, { control: control })
    }

    property Item focusRing: null
    function makeFocusRing() {
        if (!visualFocus || focusRing !== null) return
        focusRing = Qt.createComponent("FocusRing.qml").createObject(control, { control: control })
    }
    onVisualFocusChanged: makeFocusRing()
    Component.onCompleted: makeFocusRing()
}
