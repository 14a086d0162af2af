import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyReconnectViews

// One outreach topic on the card: its name, its status line (which opens the tries), Done while
// open, and a menu to take the person off the topic.
Item {
    id: boxRow
    required property ReconnectPageView page
    required property string key
    required property string name
    required property string line
    required property bool done
    required property ReconnectListModel tries
    property bool showsTries: false

    // The name, the status line and the buttons on one line when they fit; else the status line
    // goes under the name (a narrow card, the larger text sizes).
    readonly property bool oneLine: topic.implicitWidth + status.implicitWidth + buttons.implicitWidth + 16 <= width
    readonly property real firstLine: Math.max(topic.implicitHeight, buttons.implicitHeight,
                                               oneLine ? status.implicitHeight : 0)
    implicitHeight: oneLine ? firstLine : firstLine + 4 + status.implicitHeight
    height: implicitHeight

    ReconnectText {
        id: topic
        width: Math.min(implicitWidth, boxRow.width - buttons.implicitWidth - 8)
        y: (boxRow.firstLine - height) / 2
        text: boxRow.name
        style: "callout"
        weight: Font.DemiBold
        color: boxRow.done ? Color.muted : Color.text
        elide: Text.ElideRight
    }
    ReconnectLinkButton {
        id: status
        objectName: "mac.reconnect.box.tries"
        x: boxRow.oneLine ? topic.width + 8 : 0
        y: boxRow.oneLine ? (boxRow.firstLine - height) / 2 : boxRow.firstLine + 4
        text: boxRow.line
        weight: -1
        tint: Color.muted
        onClicked: {
            boxRow.showsTries = true
            triesPopup.open()
        }
        Controls.Popup {
            id: triesPopup
            focus: true
            y: status.height + 4
            // Moved into the window where it would run out of it (the day picker at the larger text sizes).
            margins: 8
            padding: 16
            closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
            onClosed: boxRow.showsTries = false
            background: ShapeBox { radius: 8; fillColor: Color.surface; strokeColor: Color.line2; strokeWidth: 1 }
            contentItem: ReconnectTriesPopover {
                page: boxRow.page
                topic: boxRow.key
                name: boxRow.name
                tries: boxRow.tries
            }
        }
    }
    Row {
        id: buttons
        x: boxRow.width - width
        y: (boxRow.firstLine - height) / 2
        spacing: 8
        MacButton {
            id: doneButton
            objectName: "mac.reconnect.box.done"
            visible: !boxRow.done
            look: "goldOutline"
            text: boxRow.page.word("done")
            onClicked: boxRow.page.done(boxRow.key)
        }
        FocusButton {
            id: more
            objectName: "mac.reconnect.box.more"
            accessibleRole: Accessible.ButtonMenu
            Accessible.name: boxRow.page.removeFromTopic(boxRow.name)
            anchors.verticalCenter: parent.verticalCenter
            width: Math.round(20 * Plimsy.textScale)
            height: width
            contentItem: Symbol { name: "ellipsis"; size: Math.round(16 * Plimsy.textScale); color: Color.muted }
            onClicked: moreMenu.open()
            MacMenu {
                id: moreMenu
                y: more.height
                MacMenuItem {
                    text: boxRow.page.removeFromTopic(boxRow.name)
                    onTriggered: boxRow.page.removeTopic(boxRow.key, boxRow.name)
                }
            }
        }
    }
}
