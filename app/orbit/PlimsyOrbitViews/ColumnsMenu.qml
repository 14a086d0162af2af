import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews

// The grid's columns menu: one switch per optional column, then "Show all columns".
QuietButton {
    id: columnsButton
    required property OrbitColumns columns

    objectName: "mac.orbit.columns"
    text: "Columns \u25be"
    onClicked: {
        menuHolder.active = true
        menuHolder.menu.popup(columnsButton, 0, columnsButton.height)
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
                title: "Columns"
                Repeater {
                    model: columnsButton.columns.all
                    MacMenuItem {
                        required property string modelData
                        text: columnsButton.columns.title(modelData)
                        // Ticked once its words are set: a state set as an item is made, before its
                        // name, reaches a screen reader as a tick box without one.
                        Component.onCompleted: checkable = true
                        checked: Recompute.on(columnsButton.columns.allShown, columnsButton.columns.shows(modelData))
                        onTriggered: columnsButton.columns.toggle(modelData)
                    }
                }
                Controls.MenuSeparator {}
                MacMenuItem {
                    text: "Show all columns"
                    enabled: !columnsButton.columns.allShown
                    onTriggered: columnsButton.columns.showAll()
                }
            }
        }
    }
}
