import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsyOrbitViews

// The filter toolbar: search, clear and the pills, then the view controls; in one row when they
// fit, else in two, else in three, where the second and third wrap onto more lines when they
// do not fit. Where the pills would wrap onto more than two lines, or Type and Ring would take a
// line of their own (the largest text sizes in a small window), the pills and the view controls
// stand on one line under the search instead, which scrolls sideways: the grid or the map below
// keeps its room.
Item {
    id: toolbar
    required property MacOrbitModel page

    readonly property real gap: 8
    // Where Type and Ring do not fit beside the search and Clear (the largest text in a small
    // window), they take a line of their own under them.
    readonly property bool firstOwnLine: search.width + gap + clear.implicitWidth + gap + pills.firstWidth > width
    readonly property real lead: firstOwnLine ? rowHeight + gap : 0
    readonly property real firstWidth: firstOwnLine ? Math.max(search.width + gap + clear.implicitWidth, pills.firstWidth)
                                                    : search.width + gap + clear.implicitWidth + gap + pills.firstWidth
    readonly property real moreWidth: pills.moreWidth
    readonly property real viewWidth: viewControls.oneLineWidth
    // 1, 2 or 3 rows: the first arrangement that fits.
    readonly property int rows: firstWidth + gap + moreWidth + gap + viewWidth <= width ? 1
                               : Math.max(firstWidth, moreWidth + gap + viewWidth) <= width ? 2 : 3
    readonly property real rowHeight: Math.max(search.implicitHeight, clear.implicitHeight)
    readonly property bool inStrip: rows === 3 && (firstOwnLine || pills.moreLinesWithin(width) > 2)

    implicitHeight: inStrip ? 2 * rowHeight + gap
                  : lead + (rows < 3 ? rows * rowHeight + (rows - 1) * gap
                            : rowHeight + gap + pills.moreHeight + gap + viewControls.implicitHeight)

    TextBox {
        id: search
        objectName: "mac.orbit.search"
        // Wide enough for its placeholder, up to half the toolbar, at the larger text sizes.
        width: Math.max(104, Math.min(220, toolbar.width / 4),
                        Math.min(Math.ceil(placeholderWords.advanceWidth) + leftPadding + rightPadding, toolbar.width / 2))
        placeholderText: "Search people"
        font: MacFont.font("body", Plimsy.textScale)
        text: toolbar.page.search
        onTextEdited: toolbar.page.search = text
        Accessible.name: placeholderText
        TextMetrics {
            id: placeholderWords
            font: search.font
            text: search.placeholderText
        }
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
    // The line under the search that holds the pills and the view controls in the strip; without
    // them, of no height. Shown all the while, so that the pills moved in or out of it never hide
    // for a moment (which the layout above reads).
    Flickable {
        id: strip
        objectName: "mac.orbit.filterStrip"
        y: toolbar.rowHeight + toolbar.gap
        width: toolbar.width
        height: toolbar.inStrip ? toolbar.rowHeight : 0
        contentWidth: chips.width
        contentHeight: height
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
    }
    // The pills and the view controls: placed in the toolbar, or on the strip's one line.
    Item {
        id: chips
        parent: toolbar.inStrip ? strip.contentItem : toolbar
        width: toolbar.inStrip ? pills.firstWidth + toolbar.gap + pills.moreWidth + toolbar.gap + viewControls.oneLineWidth
                               : toolbar.width
        height: toolbar.inStrip ? toolbar.rowHeight : toolbar.height

        FilterPills {
            id: pills
            page: toolbar.page
            firstX: toolbar.inStrip ? 0 : toolbar.firstOwnLine ? 0 : clear.x + clear.implicitWidth + toolbar.gap
            firstY: toolbar.inStrip ? 0 : toolbar.lead
            moreX: toolbar.inStrip ? pills.firstWidth + toolbar.gap : toolbar.rows === 1 ? pills.firstX + pills.firstWidth + toolbar.gap : 0
            moreY: toolbar.inStrip ? 0 : toolbar.lead + (toolbar.rows === 1 ? 0 : toolbar.rowHeight + toolbar.gap)
            moreLineWidth: toolbar.rows === 3 && !toolbar.inStrip ? toolbar.width : 0
            rowHeight: toolbar.rowHeight
        }
        PillFlow {
            id: viewControls
            gap: toolbar.gap
            x: toolbar.inStrip ? pills.firstWidth + toolbar.gap + pills.moreWidth + toolbar.gap
               : toolbar.rows === 1 ? toolbar.firstWidth + toolbar.gap + toolbar.moreWidth + toolbar.gap
               : toolbar.rows === 2 ? toolbar.moreWidth + (toolbar.moreWidth > 0 ? toolbar.gap : 0) : 0
            y: toolbar.inStrip ? 0
               : toolbar.lead + (toolbar.rows < 3 ? (toolbar.rows - 1) * (toolbar.rowHeight + toolbar.gap)
                                 : toolbar.rowHeight + toolbar.gap + pills.moreHeight + toolbar.gap)
            lineWidth: toolbar.rows === 3 && !toolbar.inStrip ? toolbar.width : 0
            lineHeight: toolbar.rowHeight
            Pill {
                id: unplaced
                objectName: "mac.orbit.filter.unplaced"
                text: "Unplaced only"
                on: toolbar.page.unplacedOnly
                onClicked: toolbar.page.unplacedOnly = !toolbar.page.unplacedOnly
            }
            SortMenu {
                id: sort
                page: toolbar.page
            }
            ColumnsMenu {
                id: columns
                columns: toolbar.page.columns
            }
        }
    }
}
