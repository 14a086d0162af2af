import QtQuick
import QtQml
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyLinkedInViews

// One filter chip: a capsule that opens its menu of choices ("Any" first), or, for a toggle,
// turns its filter on and off. `chip` is {id, title, on, choices:[{label, value}], toggle}.
FocusButton {
    id: pill
    required property LinkedInPageView page
    required property var chip
    readonly property bool on: chip.on

    objectName: chip.id === "sort" ? "mac.linkedin.sort" : "mac.linkedin.chip." + chip.id
    Accessible.role: Accessible.Button
    Accessible.name: chip.title
    Accessible.checked: on
    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 8
    background: ShapeBox {
        radius: height / 2
        fillColor: pill.on ? Color.primary : Color.surface
        strokeColor: pill.on ? Color.primary : Color.line2
        strokeWidth: 1
    }
    contentItem: LinkedInText {
        id: label
        text: pill.chip.title
        style: "callout"
        weight: pill.on ? Font.DemiBold : Font.Normal
        color: pill.on ? Color.onPrimary : Color.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    onClicked: {
        if (chip.toggle) page.toggleMatchedAuto()
        else {
            menu.active = true
            menu.item.popup(pill, 0, pill.height)
        }
    }

    // The menu of choices is made when the chip is first opened: a page of chips making every
    // menu up front would make each choice's item before the table is drawn.
    Loader {
        id: menu
        active: false
        sourceComponent: MacMenu {
            id: chipMenu
            objectName: pill.objectName + ".menu"
            MacMenuItem {
                visible: pill.chip.id !== "sort"
                height: visible ? implicitHeight : 0
                text: pill.page.word("any")
                onTriggered: pill.page.chooseChip(pill.chip.id, "")
            }
            Instantiator {
                model: pill.chip.choices || []
                delegate: MacMenuItem {
                    required property var modelData
                    required property int index
                    text: modelData.label
                    onTriggered: pill.chip.id === "sort" ? pill.page.chooseSort(index)
                                                         : pill.page.chooseChip(pill.chip.id, modelData.value)
                }
                onObjectAdded: (index, item) => chipMenu.insertItem(index + 1, item)
                onObjectRemoved: (index, item) => chipMenu.removeItem(item)
            }
        }
    }
}
