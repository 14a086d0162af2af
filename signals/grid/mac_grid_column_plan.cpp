/*
 * Lays out a grid row from fixed widths plus the chosen optional columns. standard fills the plan,
 * leastWidth adds up the room a row needs, and slots walks left to right, placing each slot one
 * gap after the previous end. Slot positions start at 0 and leave out side and room, which only
 * leastWidth counts.
 */
#include "signals/grid/mac_grid_column_plan.h"

#include <algorithm>

namespace plimsy {

double MacGridColumnPlan::naturalWidth(MacGridColumn column) {
    switch (column) {
        case MacGridColumn::kind:
            return 150;
        case MacGridColumn::tags:
            return 150;
        case MacGridColumn::city:
            return 130;
        case MacGridColumn::crews:
            return 130;
        case MacGridColumn::added:
            return 104;
        case MacGridColumn::last:
            return 104;
        case MacGridColumn::context:
            return 220;
    }
    return 0;
}

MacGridColumnPlan MacGridColumnPlan::standard(const std::vector<MacGridColumn>& shown) {
    // Values follow the field order in the struct: side, gap, check, person, type (444 in all),
    // room, tagsLeast.
    MacGridColumnPlan plan{12, 12, 22, 220, 40 * 5 + 104 + 84 + 8 + 48, 24, 72, {}};
    plan.columns.reserve(shown.size());
    for (MacGridColumn column : shown) plan.columns.push_back({column, naturalWidth(column)});
    return plan;
}

double MacGridColumnPlan::leastWidth() const {
    double width = 2 * side + check + gap + person + gap + type + room;
    for (const Column& column : columns) width += gap + column.width;
    return width;
}

std::vector<MacGridColumnPlan::Slot> MacGridColumnPlan::slots(double rowWidth) const {
    double fixed = check + gap + gap + type;
    for (const Column& column : columns) fixed += gap + column.width;
    double spare = rowWidth - fixed - person;
    std::vector<Slot> out;
    out.reserve(columns.size() + 3);
    out.push_back({0, check});
    out.push_back({check + gap, person + std::max(spare, 0.0)});
    out.push_back({out.back().end() + gap, type});
    // With tags as the one optional column, fixed is 652; a rowWidth of 822 is 50 short of 872, so
    // tags shrinks from 150 to 100. A shortfall above 78 stops at tagsLeast, and the slots then
    // run past rowWidth.
    double shortfall = std::max(-spare, 0.0);
    for (const Column& column : columns) {
        double width = column.width;
        if (column.column == MacGridColumn::tags) {
            width = std::max(column.width - shortfall, std::min(tagsLeast, column.width));
        }
        out.push_back({out.back().end() + gap, width});
    }
    return out;
}

}  // namespace plimsy
