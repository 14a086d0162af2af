import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle

// The grid's columns menu: one switch per optional column, then "Show all columns".
QuietButton {
    id: columnsButton
    required property var columns

    objectName: "mac.orbit.columns"
    text: "Columns \u25be"
    onClicked: {
        menuHolder.active = true
        menuHolder.item.menu.popup(columnsButton, 0, columnsButton.height)
    }

    // Made on the first open and kept: a page that is only looked at makes no menu.
    Loader {
        id: menuHolder
        active: false
        sourceComponent: Item {
            readonly property alias menu: menu
            MacMenu {
                id: menu
                title: "Columns"
                Repeater {
                    model: columnsButton.columns.all
                    MacMenuItem {
                        required property string modelData
                        text: columnsButton.columns.title(modelData)
                        checkable: true
                        checked: (columnsButton.columns.allShown, columnsButton.columns.shows(modelData))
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
