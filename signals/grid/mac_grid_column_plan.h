// The geometry of one grid row: the least width a row needs and, for a row width, the slot
// of every column. The header and every person row use the same plan, so columns line up.
#pragma once

#include <vector>

#include "signals/grid/mac_grid_columns.h"

namespace plimsy {

struct MacGridColumnPlan {
    struct Column {
        MacGridColumn column = MacGridColumn::kind;
        double width = 0;
        bool operator==(const Column&) const = default;
    };

    struct Slot {
        double x = 0;
        double width = 0;
        double end() const { return x + width; }
        bool operator==(const Slot&) const = default;
    };

    double side = 0;
    double gap = 0;
    double check = 0;
    double person = 0;
    double type = 0;
    double room = 0;
    double tagsLeast = 0;
    std::vector<Column> columns;

    // The plan the grid builds for the columns it shows, at their natural widths.
    static MacGridColumnPlan standard(const std::vector<MacGridColumn>& shown);
    static double naturalWidth(MacGridColumn column);

    double leastWidth() const;
    // Tick box, name, Type, then one slot per column. Only the name column grows; only the
    // tags column gives way, never below tagsLeast (or its natural width when smaller).
    std::vector<Slot> slots(double rowWidth) const;

    bool operator==(const MacGridColumnPlan&) const = default;
};

}  // namespace plimsy
