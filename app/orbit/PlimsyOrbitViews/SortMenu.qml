import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews

// The toolbar's sort menu: the grid's sorts, the current one ticked unless reversed. A choice
// always sorts forwards; reversing comes from the column headers.
QuietButton {
    id: sortButton
    required property MacOrbitModel page

    objectName: "mac.orbit.sort"
    text: page.toolbar.sortButton
    onClicked: {
        menuHolder.active = true
        menuHolder.menu.popup(sortButton, 0, sortButton.height)
    }

    // Made on the first open and kept: a page that is only looked at makes no menu.
    Loader {
        id: menuHolder
        active: false
        // The menu the loaded item holds, once made.
        property MacMenu menu: null
        sourceComponent: Item {
            Component.onCompleted: menuHolder.menu = menu
            MacMenu {
                id: menu
                title: "Sort"
                Repeater {
                    model: sortButton.page.toolbar.sortMenu
                    MacMenuItem {
                        required property var modelData
                        objectName: "mac.orbit.sort." + modelData.key
                        text: modelData.title
                        // Ticked once its words are set: a state set as an item is made, before its
                        // name, reaches a screen reader as a tick box without one.
                        Component.onCompleted: checkable = true
                        checked: sortButton.page.toolbar.sortTicked === modelData.key
                        // A click flips the tick; the model's sort puts it back, also when it stays.
                        onTriggered: {
                            checked = Qt.binding(() => sortButton.page.toolbar.sortTicked === modelData.key)
                            sortButton.page.chooseSort(modelData.key)
                        }
                    }
                }
            }
        }
    }
}
