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

    // The name and place beside the face; below it, across the card, where a word of theirs
    // would not fit beside it (a narrow card at a large text size), so that no word is broken.
    readonly property real besideWidth: head.width - faceSpot.width - 12 - 12 - closeButton.width
    readonly property bool nameBelow: widestWord(nameMetrics, head.card.name) > besideWidth ||
                                      widestWord(subtitleMetrics, head.card.subtitle) > besideWidth
    function widestWord(metrics, words) {
        let widest = 0
        for (const word of words.split(/\s+/)) widest = Math.max(widest, metrics.advanceWidth(word))
        return widest
    }
    FontMetrics { id: nameMetrics; font: name.font }
    FontMetrics { id: subtitleMetrics; font: subtitle.font }

    implicitHeight: nameBelow ? faceSpot.height + 8 + nameBlock.implicitHeight
                              : Math.max(56, nameBlock.implicitHeight)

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
        x: head.nameBelow ? 0 : faceSpot.width + 12
        y: head.nameBelow ? faceSpot.height + 8 : 0
        width: head.nameBelow ? head.width : head.besideWidth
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
            id: subtitle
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
