import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyOrbitViews

// The top of the person card: the face, the name (selectable, wrapping), the company and city,
// and Close, which Escape presses while `escapeCloses`.
Item {
    id: head
    required property PersonCardModel card
    /// Whether Escape closes the card (a context editor open takes Escape for its Cancel).
    property bool escapeCloses: true
    signal close()

    implicitHeight: Math.max(56, nameBlock.implicitHeight)

    Item {
        id: faceSpot
        objectName: "mac.orbit.drawer.face"
        width: 56
        height: 56
        FaceView {
            anchors.fill: parent
            page: head.card.page
            row: head.card.rowId
            size: 56
            tint: head.card.faceTint
        }
        HelpTip { shows: faceHover.hovered && head.card.photoHelp.length > 0; text: head.card.photoHelp }
        HoverHandler { id: faceHover }
    }
    Column {
        id: nameBlock
        x: faceSpot.width + 12
        width: head.width - x - 12 - closeButton.width
        spacing: 4
        // The name in at most a few lines, the last ending in an ellipsis when it is longer. A
        // click puts the whole name, selectable, in the same place; it scrolls within those lines.
        Item {
            id: nameSpot
            objectName: "mac.orbit.drawer.nameSpot"
            width: parent.width
            implicitHeight: shortName.implicitHeight
            clip: true
            // The whole name shows from a click until the focus moves on.
            property bool showsWhole: false
            Text {
                id: shortName
                objectName: "mac.orbit.drawer.nameShown"
                width: parent.width
                visible: !nameSpot.showsWhole
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font: name.font
                color: Color.text
                text: head.card.name
                Accessible.ignored: true
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.IBeamCursor
                    onPressed: {
                        nameSpot.showsWhole = true
                        name.forceActiveFocus()
                    }
                }
            }
            Flickable {
                anchors.fill: parent
                visible: nameSpot.showsWhole
                contentWidth: width
                contentHeight: name.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                TextEdit {
                    id: name
                    objectName: "mac.orbit.drawer.name"
                    width: nameSpot.width
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    font: MacFont.font("title3", Plimsy.textScale, 0, Font.Bold)
                    color: Color.text
                    selectionColor: Color.primary
                    selectedTextColor: Color.onPrimary
                    text: head.card.name
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    onActiveFocusChanged: if (!activeFocus) nameSpot.showsWhole = false
                }
            }
        }
        OrbitText {
            width: parent.width
            visible: text.length > 0
            style: "callout"
            color: Color.muted
            wraps: true
            text: head.card.subtitle
        }
    }
    OrbitText {
        id: closeButton
        objectName: "mac.orbit.drawer.close"
        anchors.right: parent.right
        style: "callout"
        weight: Font.DemiBold
        color: Color.primary
        text: "Close"
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: head.close()
        MouseArea {
            anchors.fill: parent
            anchors.margins: -4
            onClicked: head.close()
        }
        FocusStop { onActivated: head.close() }
    }
    Shortcut {
        sequence: "Esc"
        enabled: head.escapeCloses && head.visible && head.Window.window !== null
        onActivated: head.close()
    }
}
