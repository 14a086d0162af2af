import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyWindow

// The field the user types the iPhone's code into: monospaced, 160 points wide at text size 1,
// with the placeholder "Code". It accepts any text; the model decides whether it is a code.
// Return runs `submitted` whatever was typed, which is how a wrong code's line gets shown.
Rectangle {
    id: field

    property string text
    property string placeholder: "Code"
    signal edited(string text)
    signal submitted()

    objectName: "mac.pair.code"
    width: 160 * Plimsy.textScale
    height: input.implicitHeight + 10
    radius: 6
    color: Color.surface2
    border.width: 1
    border.color: input.activeFocus ? Color.primary : Color.line2

    TextInput {
        id: input
        objectName: "mac.pair.code.input"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        focus: true
        activeFocusOnTab: true
        selectByMouse: true
        // The field itself is what a screen reader reads: one editable text named by its placeholder.
        Accessible.role: Accessible.EditableText
        Accessible.name: field.placeholder
        // Points are logical pixels here; the code reads best in the monospaced design.
        font.family: "monospace"
        font.pixelSize: MacFont.pointSize("title3", Plimsy.textScale, 1)
        color: Color.text
        selectionColor: Color.primary
        text: field.text
        onTextEdited: field.edited(text)
        onAccepted: field.submitted()
    }

    MacText {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: input.text.length === 0
        sizesUp: 1
        textStyle: "title3"
        text: field.placeholder
        color: Color.dim
    }

    // A click anywhere on the field puts the cursor in it.
    TapHandler { onTapped: input.forceActiveFocus() }
}
