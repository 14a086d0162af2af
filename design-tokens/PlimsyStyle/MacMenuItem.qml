import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// One item of a MacMenu: its words in the page's text size, filled pink while the pointer or the
// keys are on it, with a check mark before the choice in force (`checked`) and its shortcut, when
// it has one, at its far end.
T.MenuItem {
    id: control

    /// The keys shown at the item's end, as "Ctrl+W"; none by default.
    property string shortcutText

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 4
    leftPadding: Math.round(26 * Plimsy.textScale)
    rightPadding: 12
    opacity: enabled ? 1 : Size.disabledOpacity
    Accessible.name: text
    Accessible.description: shortcutText
    // A pointer resting where the menu opens (left there by the click before, or by chance) fills
    // no item until it moves, as in the desktop's own menus: the item the keys filled stays filled.
    hoverEnabled: pointer.moved
    onVisibleChanged: if (!visible) pointer.restart()

    HoverHandler {
        id: pointer
        property bool moved: false
        property point restingAt
        property bool resting: false
        function restart() {
            moved = false
            resting = false
        }
        onPointChanged: {
            if (!hovered || moved) return
            if (!resting) {
                restingAt = point.scenePosition
                resting = true
            } else if (point.scenePosition.x !== restingAt.x || point.scenePosition.y !== restingAt.y) {
                moved = true
            }
        }
    }

    indicator: Symbol {
        x: Math.round(6 * Plimsy.textScale)
        anchors.verticalCenter: parent.verticalCenter
        visible: control.checked
        name: "checkmark"
        size: Math.round(14 * Plimsy.textScale)
        color: control.highlighted ? Color.onPrimary : Color.text
    }
    contentItem: Item {
        implicitWidth: words.implicitWidth + (keys.visible ? Math.round(24 * Plimsy.textScale) + keys.implicitWidth : 0)
        implicitHeight: Math.max(words.implicitHeight, keys.implicitHeight)
        Text {
            id: words
            anchors.left: parent.left
            anchors.right: keys.visible ? keys.left : parent.right
            anchors.rightMargin: keys.visible ? Math.round(24 * Plimsy.textScale) : 0
            height: parent.height
            text: control.text
            textFormat: Text.PlainText
            font: Type.zoomedSystemFont("body", Plimsy.textScale)
            color: control.highlighted ? Color.onPrimary : Color.text
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            id: keys
            objectName: "shortcut"
            anchors.right: parent.right
            height: parent.height
            visible: control.shortcutText.length > 0
            text: control.shortcutText
            textFormat: Text.PlainText
            font: Type.zoomedSystemFont("body", Plimsy.textScale)
            color: control.highlighted ? Color.onPrimary : Color.muted
            verticalAlignment: Text.AlignVCenter
        }
    }
    background: Rectangle {
        implicitWidth: 160
        implicitHeight: Math.round(24 * Plimsy.textScale)
        radius: 5
        color: control.highlighted ? Color.primary : "transparent"
    }
}
