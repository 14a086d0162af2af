import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// The pages' menu: a dark rounded panel of MacMenuItems under its button. Up and Down move the
// filled item, coming round at either end, Return or Space chooses it, Escape closes; `current`
// (the index of the choice in force, `checked`), else the first item that can be chosen when it
// takes the keys, is the item it opens on, and the one the keys come to.
T.Menu {
    id: menu

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    padding: 4
    margins: 0
    overlap: 1
    focus: true

    onOpened: {
        for (let index = 0; index < count; ++index) {
            const item = itemAt(index)
            if (item && item.checked) {
                keysTo(index, Qt.OtherFocusReason)
                return
            }
        }
        // Otherwise, when the menu took the keys (opened from the keys, or by the pointer in the
        // window that has them), the first one that can be chosen, in the menu's order: the only
        // item the keys come to as it opens.
        if (activeFocus) moveKeys(-1, 1)
    }
    // Moves the filled item (and the keys) `step` items on from `from`, past the items that cannot
    // be chosen (dividers, disabled ones), coming round at either end.
    function moveKeys(from, step) {
        for (let moved = 1; moved <= count; ++moved) {
            const index = ((from + step * moved) % count + count) % count
            const item = itemAt(index)
            if (item && item.enabled && item.highlighted !== undefined) {
                keysTo(index, Qt.TabFocusReason)
                return
            }
        }
    }
    // Fills the item at `index` and gives it the keys, brought into sight first: the list takes an
    // item in only as it comes into sight, and one taken in after it had the keys loses them and
    // takes them again, which a screen reader hears as the keys coming to it twice.
    function keysTo(index, reason) {
        contentItem.positionViewAtIndex(index, ListView.Contain)
        currentIndex = index
        itemAt(index).forceActiveFocus(reason)
    }

    delegate: MacMenuItem {}

    contentItem: ListView {
        // As wide as the widest item's words, so no choice is cut short.
        implicitWidth: {
            let widest = 0
            for (let index = 0; index < count; ++index) {
                const item = menu.itemAt(index)
                if (item) widest = Math.max(widest, item.implicitWidth)
            }
            return widest
        }
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: Window.window ? contentHeight + menu.topPadding + menu.bottomPadding > Window.window.height : false
        clip: true
        // The menu moves its filled item and the keys itself. The list takes no current item of
        // its own (it would hand that item the keys, which the menu takes for its current one
        // while its current index is being handed on, the first time a menu opens); it only
        // keeps the menu's current item in sight.
        currentIndex: -1
        Keys.onDownPressed: menu.moveKeys(menu.currentIndex, 1)
        Keys.onUpPressed: menu.moveKeys(menu.currentIndex < 0 ? 0 : menu.currentIndex, -1)
    }
    onCurrentIndexChanged: if (currentIndex >= 0) contentItem.positionViewAtIndex(currentIndex, ListView.Contain)

    background: Rectangle {
        implicitWidth: 180
        implicitHeight: 28
        radius: 8
        color: Color.surface2
        border.color: Color.line2
        border.width: 1
    }
}
