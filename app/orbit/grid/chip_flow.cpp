/*
 * Turns changes to the children or to the properties into a request for a polish, and places
 * nothing at once. Qt Quick calls updatePolish later, before it draws, so many changes in a burst
 * cost one layout. That pass measures the visible children, has rows() break them into rows,
 * places them and reports what they take, by size(), as the implicit size. The two static
 * functions work from their arguments alone and need no item.
 */
#include "app/orbit/grid/chip_flow.h"

#include <algorithm>

namespace plimsy {

ChipFlow::ChipFlow(QQuickItem* parent) : QQuickItem(parent) {}

// With width 100 and spacing 4, chips 40, 50 and 30 wide give two rows: 40 + 4 + 50 = 94 fits, but
// 94 + 4 + 30 = 128 does not, so the third chip starts a row.
std::vector<ChipFlow::Row> ChipFlow::rows(const std::vector<QSizeF>& chips, double width, double spacing) {
    // One empty row to start with keeps back() valid for the first chip; with no chips it is
    // erased at the end.
    std::vector<Row> rows(1);
    for (std::size_t index = 0; index < chips.size(); ++index) {
        const double capped = std::min(width, chips[index].width());
        // An empty row takes its chip unasked, so an overwide first chip leaves no blank row above
        // it. With infinite width the test never holds.
        if (!rows.back().items.empty() && width < rows.back().width + spacing + capped) rows.emplace_back();
        Row& row = rows.back();
        if (!row.items.empty()) row.width += spacing;
        row.items.push_back(static_cast<int>(index));
        row.width += capped;
        row.height = std::max(row.height, chips[index].height());
    }
    std::erase_if(rows, [](const Row& row) { return row.items.empty(); });
    return rows;
}

QSizeF ChipFlow::size(const std::vector<Row>& rows, double spacing) {
    // Without this return the unsigned size() - 1 below would wrap round to a huge gap.
    if (rows.empty()) return {0, 0};
    double width = 0;
    double height = spacing * static_cast<double>(rows.size() - 1);
    for (const Row& row : rows) {
        width = std::max(width, row.width);
        height += row.height;
    }
    return {width, height};
}

void ChipFlow::setSpacing(double spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    polish();
    Q_EMIT spacingChanged();
}

void ChipFlow::setAvailableWidth(double width) {
    if (width == availableWidth_) return;
    availableWidth_ = width;
    polish();
    Q_EMIT availableWidthChanged();
}

void ChipFlow::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemChildAddedChange && value.item) {
        // A child that leaves and comes back is added twice; the unique connection keeps it from
        // asking twice for each change.
        connect(value.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish,
                Qt::UniqueConnection);
        connect(value.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish,
                Qt::UniqueConnection);
        connect(value.item, &QQuickItem::visibleChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
        polish();
    } else if (change == ItemChildRemovedChange) {
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void ChipFlow::updatePolish() {
    std::vector<QQuickItem*> chips;
    std::vector<QSizeF> sizes;
    for (const QList<QQuickItem*> children = childItems(); auto* child : children) {
        // A Repeater's own item and hidden chips take no room.
        if (!child->isVisible() || child->inherits("QQuickRepeater")) continue;
        // Both lists grow together, so a position in a row's items finds the chip and its size
        // alike.
        chips.push_back(child);
        sizes.emplace_back(child->implicitWidth(), child->implicitHeight());
    }
    const double width = availableWidth_ > 0 ? availableWidth_ : std::numeric_limits<double>::infinity();
    const std::vector<Row> flow = rows(sizes, width, spacing_);
    double y = 0;
    for (const Row& row : flow) {
        double x = 0;
        for (int index : row.items) {
            QQuickItem* chip = chips[static_cast<std::size_t>(index)];
            const double capped = std::min(width, sizes[static_cast<std::size_t>(index)].width());
            chip->setPosition({x, y});
            // Sets the actual size only: the implicit size, which the next pass measures again,
            // stays the chip's own, so a chip cut to a narrow width grows back when there is room.
            chip->setSize({capped, sizes[static_cast<std::size_t>(index)].height()});
            x += capped + spacing_;
        }
        y += row.height + spacing_;
    }
    const QSizeF taken = size(flow, spacing_);
    setImplicitSize(taken.width(), taken.height());
}

}  // namespace plimsy
