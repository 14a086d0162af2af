import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// A single-line search box: a magnifying glass, the text field (showing `prompt` while empty) and,
// while there is text, a clear button; the outline turns gold while the field has keyboard focus.
Item {
    id: root

    /// The search text; the caller binds it and listens to `edited` or `textChanged`.
    property alias text: input.text
    property string prompt
    /// Accessibility identifier of the text field; absent gives the empty one.
    property var identifier: null
    /// Whether the field has keyboard focus (the field's only state).
    readonly property alias focused: input.activeFocus

    signal edited(string text)

    implicitWidth: 240
    implicitHeight: Size.searchField

    SearchBackground {
        objectName: "searchBackground"
        anchors.fill: parent
        active: root.focused
    }
    Symbol {
        id: glass
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "magnifyingglass"
        size: 16
        color: Color.muted
    }
    TextInput {
        id: input
        objectName: root.identifier !== null && root.identifier !== undefined ? root.identifier : ""
        anchors.left: glass.right
        anchors.leftMargin: 8
        anchors.right: clear.visible ? clear.left : parent.right
        anchors.rightMargin: clear.visible ? 0 : 12
        anchors.verticalCenter: parent.verticalCenter
        font: Type.font("bodyLarge", Plimsy.textScale)
        color: Color.text
        selectionColor: Color.primary
        selectedTextColor: Color.onPrimary
        clip: true
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: root.prompt
        onTextEdited: root.edited(text)

        StyledText {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: input.text.length === 0
            role: "bodyLarge"
            text: root.prompt
            color: Color.muted
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
    FocusButton {
        id: clear
        objectName: "searchClear"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: input.text.length > 0
        padding: 0
        width: 44
        height: 42
        focusPolicy: Qt.NoFocus
        Accessible.name: qsTr("Clear")
        onClicked: {
            input.clear()
            root.edited("")
        }

        contentItem: Item {
            Symbol {
                anchors.centerIn: parent
                name: "xmark.circle.fill"
                size: 16
                color: Color.muted
            }
        }
    }
}
