import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews

// The grid's kind cell: the kind of the person's placed Business line, changed through a menu
// of the eight kinds and "Not set". Without a placed Business line it is empty and opens nothing.
Item {
    id: cell
    required property MacOrbitModel page
    required property string rowId
    /// The kind's word as the row gives it; "—" without one.
    required property string word

    /// Whether the person has a placed Business line: without one the cell is an empty area.
    /// The row gives it with the person's lines.
    required property bool placed
    /// Opens the menu of kinds under the cell; false without a placed Business line.
    function openMenu(): bool {
        const line = cell.page.businessLine(cell.rowId)
        if (!line.exists || line.ring < 0) return false
        menuHolder.active = true
        menuHolder.menu.kind = line.kind
        menuHolder.menu.popup(cell, 0, cell.height)
        return true
    }

    implicitHeight: 28 * Plimsy.textScale

    OrbitText {
        width: cell.width
        height: cell.height
        verticalAlignment: Text.AlignVCenter
        style: "callout"
        weight: Font.Medium
        color: cell.page.typeColor("business")
        text: cell.word === "\u2014" ? "" : cell.word
    }
    MouseArea {
        id: kindArea
        objectName: "mac.orbit.kind"
        anchors.fill: parent
        enabled: cell.placed
        hoverEnabled: true
        Accessible.ignored: !cell.placed
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: "Business relationship type"
        Accessible.description: cell.word === "\u2014" ? "Not set" : cell.word
        Accessible.onPressAction: cell.openMenu()
        HelpTip {
            shows: kindArea.containsMouse && !(menuHolder.menu && menuHolder.menu.visible)
            delay: 600
            text: "Business relationship type"
        }
        onClicked: cell.openMenu()
    }
    // Made on the first click: a row that is never asked carries no menu.
    Loader {
        id: menuHolder
        active: false
        // The menu the loaded item holds, once made.
        property MacMenu menu: null
        sourceComponent: Item {
            Component.onCompleted: menuHolder.menu = menu
            MacMenu {
                id: menu
                property string kind
                objectName: "mac.orbit.kindMenu"
                title: "Business relationship type"
                Instantiator {
                    model: cell.page.businessKinds
                    delegate: MacMenuItem {
                        required property var modelData
                        objectName: "mac.orbit.kindMenu." + modelData.kind
                        text: modelData.word
                        checked: menu.kind === modelData.kind
                        onTriggered: cell.page.picker.setKind(cell.rowId, modelData.kind)
                    }
                    onObjectAdded: (index, item) => menu.insertItem(index, item)
                    onObjectRemoved: (index, item) => menu.removeItem(item)
                }
                Controls.MenuSeparator {}
                MacMenuItem {
                    objectName: "mac.orbit.kindMenu.notSet"
                    text: "Not set"
                    enabled: menu.kind.length > 0
                    onTriggered: cell.page.picker.setKind(cell.rowId, "")
                }
            }
        }
    }
}
