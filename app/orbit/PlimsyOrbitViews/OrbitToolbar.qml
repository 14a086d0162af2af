import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsyOrbitViews

// The filter toolbar: search, clear and the pills, then the view controls; in one row when they
// fit, else in two, else in three.
Item {
    id: toolbar
    required property var page

    readonly property real gap: 8
    readonly property real firstWidth: search.width + gap + clear.implicitWidth + gap + pills.firstWidth
    readonly property real moreWidth: pills.moreWidth
    readonly property real viewWidth: unplaced.implicitWidth + gap + sort.implicitWidth + gap + columns.implicitWidth
    // 1, 2 or 3 rows: the first arrangement that fits.
    readonly property int rows: firstWidth + gap + moreWidth + gap + viewWidth <= width ? 1
                               : Math.max(firstWidth, moreWidth + gap + viewWidth) <= width ? 2 : 3
    readonly property real rowHeight: Math.max(search.implicitHeight, clear.implicitHeight)

    implicitHeight: rows * rowHeight + (rows - 1) * gap

    Controls.TextField {
        id: search
        objectName: "mac.orbit.search"
        width: Math.max(104, Math.min(220, toolbar.width / 4))
        placeholderText: "Search people"
        font: MacFont.font("body", Plimsy.textScale)
        text: toolbar.page.search
        onTextEdited: toolbar.page.search = text
        Accessible.name: placeholderText
    }
    QuietButton {
        id: clear
        objectName: "mac.orbit.clearFilters"
        x: search.width + toolbar.gap
        anchors.verticalCenter: search.verticalCenter
        text: "Clear"
        enabled: toolbar.page.filterInUse
        onClicked: toolbar.page.clearFilter()
    }
    FilterPills {
        id: pills
        page: toolbar.page
        firstX: clear.x + clear.implicitWidth + toolbar.gap
        moreX: toolbar.rows === 1 ? firstX + firstWidth + toolbar.gap : 0
        moreY: toolbar.rows === 1 ? 0 : toolbar.rowHeight + toolbar.gap
        rowHeight: toolbar.rowHeight
    }
    Row {
        id: viewControls
        spacing: toolbar.gap
        x: toolbar.rows === 1 ? toolbar.firstWidth + toolbar.gap + toolbar.moreWidth + toolbar.gap
           : toolbar.rows === 2 ? toolbar.moreWidth + (toolbar.moreWidth > 0 ? toolbar.gap : 0) : 0
        y: (toolbar.rows - 1) * (toolbar.rowHeight + toolbar.gap)
        height: toolbar.rowHeight
        Pill {
            id: unplaced
            objectName: "mac.orbit.filter.unplaced"
            anchors.verticalCenter: parent.verticalCenter
            text: "Unplaced only"
            on: toolbar.page.unplacedOnly
            onClicked: toolbar.page.unplacedOnly = !toolbar.page.unplacedOnly
        }
        SortMenu {
            id: sort
            anchors.verticalCenter: parent.verticalCenter
            page: toolbar.page
        }
        ColumnsMenu {
            id: columns
            anchors.verticalCenter: parent.verticalCenter
            columns: toolbar.page.columns
        }
    }
}
