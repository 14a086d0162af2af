import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyFirstRunViews

// The widths of the A-to-Z list's columns after the person, shared by its header and its rows:
// last talked 96, messages 76, calls 76 and crews 150 at the normal text size, each wider where
// its header or its widest cell needs more at the text size now. The person takes what is left.
Item {
    id: columns

    /// The window's AloneListModel: the texts each column is measured from.
    required property MacAloneListModel list

    readonly property real last: widthOf(96, "last")
    readonly property real messages: widthOf(76, "messages")
    readonly property real calls: widthOf(76, "calls")
    readonly property real crews: widthOf(150, "crews")

    // The fonts as the header's caption and the cells' callout draw at this item's text size.
    readonly property real textScale: Plimsy.textScale
    readonly property FontMetrics headerMetrics: FontMetrics {
        font: MacFont.font("caption", columns.textScale, 0, Font.DemiBold)
    }
    readonly property FontMetrics cellMetrics: FontMetrics {
        font: MacFont.font("callout", columns.textScale, 0, -1)
    }

    function widest(metrics, texts) {
        let widest = 0
        for (const text of texts || []) widest = Math.max(widest, metrics.advanceWidth(text))
        return widest
    }

    // advanceWidth() is a call, not a property: the fonts are read here so that a new text size
    // measures again, as the texts are for new rows.
    function widthOf(least, key) {
        const needed = (headerMetrics.font, cellMetrics.font,
                        Math.max(widest(headerMetrics, list.widestHeaders[key]), widest(cellMetrics, list.widestCells[key])))
        return Math.max(least, Math.ceil(needed))
    }
}
