pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import QtQuick.Templates as T
import PlimsyStyle
import PlimsyWindow

// The window's menu bar. File: Setup, Close Window and Quit. View: one command per sidebar page
// in sidebar order, then the three text sizes. Each command is an action holding its shortcut,
// so its keys work with the menus closed and fire it once; the items show the shortcuts and take
// the actions' enabled states. From the keyboard F10 (or Alt with a menu's first letter) opens a
// menu, Up and Down move through it, Left and Right go to the next menu, Escape closes it.
T.MenuBar {
    id: bar

    required property WindowContext context
    /// The window Close Window closes.
    required property Window mainWindow
    readonly property var words: context.menuWords

    /// A page command was chosen (its keys or its menu item).
    signal pageChosen()

    // Opens the menu at `index` as a click on its title does, or closes it when it is open.
    function toggle(index) {
        const title = itemAt(index) as T.MenuBarItem
        if (title) title.triggered()
    }

    // Where the keys were before a menu of the bar opened. When the menus close the bar is put
    // out and the keys go back there, unless a command moved them on: not to the bare bar.
    property Item keysBefore: null
    function inMenus(at) {
        for (let item = at; item; item = item.parent) {
            if (item === bar) return true
            for (let index = 0; index < count; ++index) {
                const menu = menuAt(index)
                if (menu && (item === menu.contentItem || item === menu.contentItem.parent)) return true
            }
        }
        return false
    }
    function noteKeys() {
        const at = mainWindow.activeFocusItem
        if (!keysBefore && at && !inMenus(at)) keysBefore = at
    }
    function giveKeysBack() {
        for (let index = 0; index < count; ++index)
            if (menuAt(index) && menuAt(index).visible) return
        MenuBarState.putOut(bar)
        // Left on the bar, a menu or the window's root: nowhere a command put them.
        const at = mainWindow.activeFocusItem
        const nowhere = !at || at === mainWindow.contentItem || at === mainWindow.contentItem.parent
        if (keysBefore && (nowhere || inMenus(at))) keysBefore.forceActiveFocus()
        keysBefore = null
    }

    objectName: "mac.menuBar"
    Accessible.role: Accessible.MenuBar
    Accessible.name: words.menuBar
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    leftPadding: 6
    rightPadding: 6
    topPadding: 2
    bottomPadding: 3

    delegate: T.MenuBarItem {
        id: title
        objectName: menu ? menu.objectName + ".title" : ""
        // The pointer moves between open menus over the titles, wherever the platform guesses
        // there is no pointer.
        hoverEnabled: true
        implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
        leftPadding: 10
        rightPadding: 10
        topPadding: 3
        bottomPadding: 3
        Accessible.name: text
        contentItem: Text {
            text: title.text
            textFormat: Text.PlainText
            font: Type.zoomedSystemFont("body", Plimsy.textScale)
            color: title.highlighted ? Color.onPrimary : Color.text
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            implicitHeight: Math.round(22 * Plimsy.textScale)
            radius: 5
            color: title.highlighted ? Color.primary : "transparent"
        }
        FocusRing {}
    }

    contentItem: Row {
        spacing: bar.spacing
        Repeater { model: bar.contentModel }
    }

    background: Rectangle {
        color: DesignTokens.sidebar
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Color.line
        }
    }

    // One command: its words, its shortcut (held by its action and shown at the item's end), when
    // it is allowed and what choosing it does.
    component Command: MacMenuItem {
        id: command
        required property string words
        required property string keys
        property bool allowed: true
        signal chosen()

        shortcutText: keys
        action: T.Action {
            text: command.words
            shortcut: command.keys
            enabled: command.allowed
            onTriggered: command.chosen()
        }
    }
    component Divider: T.MenuSeparator {
        implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
        topPadding: 4
        bottomPadding: 4
        leftPadding: 8
        rightPadding: 8
        contentItem: Rectangle {
            implicitHeight: 1
            color: Color.line2
        }
    }

    MacMenu {
        objectName: "mac.menu.file"
        onAboutToShow: bar.noteKeys()
        onClosed: Qt.callLater(bar.giveKeysBack)
        title: bar.words.file

        Command {
            objectName: "mac.command.setup"
            words: bar.words.setup
            keys: "Ctrl+,"
            allowed: bar.context.pageCommandsEnabled
            onChosen: {
                bar.context.pageCommand(",")
                bar.pageChosen()
            }
        }
        Divider {}
        Command {
            objectName: "mac.command.closeWindow"
            words: bar.words.closeWindow
            keys: "Ctrl+W"
            // What the window's close button does.
            onChosen: bar.mainWindow.close()
        }
        Command {
            objectName: "mac.command.quit"
            words: bar.words.quit
            keys: "Ctrl+Q"
            // As the tray's Quit: through the model, which asks first when a quit would lose an edit.
            onChosen: bar.context.requestQuit()
        }
    }

    // The page commands, put at the top of the View menu. Made here rather than by a Repeater in
    // the menu so that their actions belong to the bar, in the window, and their keys work while
    // the menu is closed.
    Instantiator {
        model: bar.context.viewMenuPages
        delegate: Command {
            required property var modelData
            objectName: "mac.command.page." + modelData.item
            words: modelData.title
            keys: "Ctrl+" + modelData.key
            allowed: bar.context.pageCommandsEnabled
            onChosen: {
                bar.context.pageCommand(modelData.key)
                bar.pageChosen()
            }
        }
        onObjectAdded: (index, object) => viewMenu.insertItem(index, object)
        onObjectRemoved: (index, object) => viewMenu.removeItem(object)
    }

    MacMenu {
        id: viewMenu
        objectName: "mac.menu.view"
        onAboutToShow: bar.noteKeys()
        onClosed: Qt.callLater(bar.giveKeysBack)
        title: bar.words.view

        Divider {}
        Command {
            id: bigger
            objectName: "mac.command.textBigger"
            words: bar.words.textBigger
            keys: "Ctrl++"
            allowed: bar.context.zoom.canMakeBigger
            onChosen: bar.context.zoom.bigger()
        }
        Command {
            objectName: "mac.command.textSmaller"
            words: bar.words.textSmaller
            keys: "Ctrl+-"
            allowed: bar.context.zoom.canMakeSmaller
            onChosen: bar.context.zoom.smaller()
        }
        Command {
            objectName: "mac.command.textNormal"
            words: bar.words.textNormal
            keys: "Ctrl+0"
            allowed: !bar.context.zoom.isNormal
            onChosen: bar.context.zoom.reset()
        }
    }

    // Ctrl with "=", without Shift, makes the text bigger too.
    readonly property Shortcut unshiftedBigger: Shortcut {
        sequence: "Ctrl+="
        enabled: bigger.allowed
        onActivated: bigger.action.trigger()
    }
    readonly property Shortcut openFile: Shortcut {
        sequences: ["F10", "Alt+F"]
        onActivated: bar.toggle(0)
    }
    readonly property Shortcut openView: Shortcut {
        sequence: "Alt+V"
        onActivated: bar.toggle(1)
    }
}
