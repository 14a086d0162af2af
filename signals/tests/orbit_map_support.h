// Person rows for the orbit map's tests.
#pragma once

#include <string>
#include <vector>

#include "signals/cards/mac_person_row.h"

namespace orbit_map_support {

using namespace plimsy;

inline MacPersonRow mapRow(const std::string& id, std::vector<MacLine> lines,
                           const std::string& name = "Ann Lee") {
    MacPersonRow::Made made;
    made.id = id;
    made.keys = {id};
    made.name = name;
    made.firstName = name.substr(0, name.find(' '));
    made.lines = std::move(lines);
    return MacPersonRow(std::move(made));
}

// n people placed in one cell, ids "p0", "p1", ...
inline std::vector<MacPersonRow> cellOf(int n, Layer layer, Ring ring, const std::string& prefix = "p") {
    std::vector<MacPersonRow> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(mapRow(prefix + std::to_string(i), {MacLine(layer, ring, Pull::hold)}));
    return rows;
}

}  // namespace orbit_map_support
