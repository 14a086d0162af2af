import QtQuick
import QtQml.Models
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsyOrbitViews

// The person's numbers and addresses from this computer's card, each a flat button opening a
// menu of hand-offs, made on its first opening; an item without a link is disabled.
Column {
    id: list
    required property PersonCardModel card
    signal open(string url)

    objectName: "mac.orbit.drawer.reach"
    spacing: 4

    // By place: another person's card changes the entries in place.
    KeyedRows {
        id: reachRows
        key: ""
        rows: afterAFrame.came ? list.card.reach : []
    }
    AfterAFrame { id: afterAFrame }
    Repeater {
        model: reachRows
        Item {
            id: entry
            required property var model
            readonly property var row: model.row
            objectName: "mac.orbit.drawer.reach." + row.text
            // A long number or address wraps within the card rather than running past its edge.
            width: list.width
            implicitHeight: label.implicitHeight + 4
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: row.text
            Accessible.onPressAction: entry.openMenu()
            function openMenu() {
                menuSpot.active = true
                const menu = menuSpot.item as MacMenu
                menu.popup(entry, 0, entry.height)
            }
            OrbitText {
                id: label
                objectName: "mac.orbit.drawer.reach.text"
                y: 2
                width: entry.width
                style: "callout"
                wraps: true
                text: entry.row.text
            }
            MouseArea {
                anchors.fill: parent
                onClicked: entry.openMenu()
            }
            FocusStop { onActivated: entry.openMenu() }
            Loader {
                id: menuSpot
                active: false
                sourceComponent: MacMenu {
                    id: menu
                    Instantiator {
                        model: entry.row.items
                        delegate: MacMenuItem {
                            required property var modelData
                            text: modelData.title
                            font: MacFont.font("callout", Plimsy.textScale)
                            enabled: modelData.url.length > 0
                            onTriggered: list.open(modelData.url)
                        }
                        onObjectAdded: (index, object) => menu.insertItem(index, object)
                        onObjectRemoved: (index, object) => menu.removeItem(object)
                    }
                }
            }
        }
    }
    OrbitText {
        width: list.width
        style: "caption"
        color: Color.dim
        wraps: true
        text: "From this Mac's Contacts card. Plimsy hands these to your Mac's own apps."
    }
}
