import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews

// The toolbar's filter pills: Type and Ring in the first group, then company, city, quiet
// since, added, tag and LinkedIn. A pill names its field and what the filter holds for it; a
// click opens the field's sheet, the toolbar's one filter popover.
Item {
    id: pills
    required property MacOrbitModel page
    property real firstX: 0
    property real firstY: 0
    property real moreX: 0
    property real moreY: 0
    property real rowHeight: 0
    /// The width the more group wraps within; 0 keeps it on one line.
    property real moreLineWidth: 0
    readonly property real firstWidth: firstRow.oneLineWidth
    readonly property real moreWidth: moreRow.oneLineWidth
    readonly property real moreHeight: moreRow.implicitHeight
    /// How many lines the more group takes wrapped within `width`.
    function moreLinesWithin(width) { return moreRow.placesWithin(width).lines }
    // Re-read whenever the filter changes.
    readonly property var filterKey: [page.search, page.unplacedOnly, page.filterInUse, page.peopleFilterLine]

    component FieldPill: Pill {
        required property string field
        objectName: "mac.orbit.filter." + field
        text: Recompute.on(pills.filterKey, pills.page.toolbar.pillText(field))
        on: Recompute.on(pills.filterKey, pills.page.toolbar.fieldInUse(field))
        onClicked: pills.open(this, field)
        // A field's pill opens its sheet: a button with a menu, not a box that ticks.
        Accessible.role: Accessible.ButtonMenu
        Accessible.checkable: false
        Accessible.checked: false
    }

    function open(pill, field) {
        sheet.field = field
        sheet.reset()
        popupHolder.active = true
        const popup = popupHolder.popup
        popup.parent = pill
        popup.open()
    }

    PillFlow {
        id: firstRow
        x: pills.firstX
        y: pills.firstY
        lineHeight: pills.rowHeight
        FieldPill { field: "type" }
        FieldPill { field: "ring" }
    }
    PillFlow {
        id: moreRow
        x: pills.moreX
        y: pills.moreY
        lineWidth: pills.moreLineWidth
        lineHeight: pills.rowHeight
        FieldPill { field: "company" }
        FieldPill { field: "city" }
        FieldPill {
            field: "quiet"
            visible: pills.page.readWithSignals || (pills.filterKey, pills.page.toolbar.fieldInUse("quiet"))
        }
        FieldPill { field: "added" }
        FieldPill { field: "tag" }
        FieldPill {
            field: "linkedIn"
            visible: pills.page.linkedInOn || (pills.filterKey, pills.page.toolbar.fieldInUse("linkedIn"))
        }
    }

    FilterSheetModel {
        id: sheet
        page: pills.page
    }
    // The model under a name of its own: inside the popover, made on its first open, `sheet` names
    // the sheet view's own property.
    readonly property alias sheetModel: sheet

    // Made on the first open and kept: a page that is only looked at makes no sheet.
    Loader {
        id: popupHolder
        active: false
        // The popover the loaded item holds, once made.
        property Controls.Popup popup: null
        sourceComponent: Item {
            Component.onCompleted: popupHolder.popup = popup
            Controls.Popup {
                id: popup
                objectName: "mac.orbit.filterPopover"
                readonly property string accessibleName: pills.sheetModel.title
                y: parent ? parent.height + 4 : 0
                width: 260 + 32
                padding: 16
                closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
                focus: true
                onClosed: pills.sheetModel.reset()
                background: Rectangle { color: Color.sheet; radius: 12; border.color: Color.line; border.width: 1 }
                contentItem: FilterSheet {
                    sheet: pills.sheetModel
                    onClose: popup.close()
                }
            }
        }
    }
}
