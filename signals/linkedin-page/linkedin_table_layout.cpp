/*
 * Shares the table's width between the person column and the others. Widths the user kept are
 * taken as they are, the rest start from their scaled standard widths, and what remains goes first
 * to the person column and then evenly to the other columns without a kept width. The constructor
 * works everything out once; width() only looks it up.
 */
#include "signals/linkedin-page/linkedin_table_layout.h"

#include <algorithm>

namespace plimsy {

LinkedInTableLayout::LinkedInTableLayout(double width, double window, double fixed,
                                         const std::vector<double>& base, const LinkedInTableState& kept,
                                         double textScale) {
    const double scale = std::max(1.0, textScale);
    const auto& order = LinkedInColumns::othersOrder;
    double keptSum = 0, flexibleSum = 0;
    int flexible = 0;
    for (std::size_t i = 0; i < base.size() && i < order.size(); ++i) {
        if (const auto stored = kept.width(order[i])) {
            keptSum += *stored;
        } else {
            flexibleSum += base[i] * scale;
            ++flexible;
        }
    }
    // With width 1180, fixed 100, six standard widths of 100 and nothing kept, free is 480. The
    // person column takes its maximum of 360, and the remaining 120 adds 20 to each other column.
    double free = width - fixed - keptSum - flexibleSum;
    if (const auto stored = kept.width(LinkedInColumn::person)) {
        person = *stored;
    } else {
        // In a narrow window the person column still gets its minimum, so the columns together can
        // be wider than `width`.
        free = std::max(free, personMin * scale);
        person = std::min(free, personMax * scale);
    }
    // Guards the division when every other column has a kept width. The inner max stops a shortage
    // from shrinking columns below their standard width.
    const double extra = flexible == 0 ? 0 : std::max(0.0, free - person) / flexible;
    for (std::size_t i = 0; i < base.size(); ++i) {
        const auto stored = i < order.size() ? kept.width(order[i]) : std::nullopt;
        others.push_back(stored ? *stored : base[i] * scale + extra);
    }
    const bool big = window > bigWindow;
    rowSize = big ? rowSizeBig : rowSizeSmall;
    nameSize = big ? nameSizeBig : nameSizeSmall;
}

double LinkedInTableLayout::width(LinkedInColumn column) const {
    if (column == LinkedInColumn::person) return person;
    const auto& order = LinkedInColumns::othersOrder;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == column) return i < others.size() ? others[i] : 0;
    return 0;
}

}  // namespace plimsy
