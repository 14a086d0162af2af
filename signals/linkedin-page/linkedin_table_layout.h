// The LinkedIn table's column layout: the available width and the user's kept widths turned
// into the width of every column, and the text sizes of a row.
#pragma once

#include <vector>

#include "signals/linkedin-page/linkedin_table_state.h"

namespace plimsy {

struct LinkedInTableLayout {
    static constexpr double personMin = 220;
    static constexpr double personMax = 360;
    static constexpr double bigWindow = 1600;
    static constexpr double rowSizeSmall = 13;
    static constexpr double rowSizeBig = 14.5;
    static constexpr double nameSizeSmall = 14.5;
    static constexpr double nameSizeBig = 16;

    double person = 0;
    std::vector<double> others;  // in LinkedInColumns::othersOrder
    double rowSize = rowSizeSmall;
    double nameSize = nameSizeSmall;

    // `fixed` is what the table spends on everything but its columns, `base` the standard
    // widths of the six other columns in othersOrder; only `kept`'s widths are read. At a larger
    // `textScale` the standard widths and the person column's bounds grow with the words.
    LinkedInTableLayout(double width, double window, double fixed, const std::vector<double>& base,
                        const LinkedInTableState& kept = {}, double textScale = 1);

    // The person column's width, or another column's entry in `others` (0 past its end).
    double width(LinkedInColumn column) const;

    bool operator==(const LinkedInTableLayout&) const = default;
};

}  // namespace plimsy
