// Small person rows for the orbit page's tests.
#pragma once

#include <string>
#include <vector>

#include "signals/cards/mac_person_row.h"

namespace plimsy::testing {

inline MacPersonRow orbitRow(const std::string& id, const std::string& name, std::vector<MacLine> lines = {},
                             std::vector<std::string> tags = {}) {
    MacPersonRow::Made made;
    made.id = id;
    made.keys = {id};
    made.name = name;
    // Takes the text before the first space, so "Ada Lovelace" gives "Ada"; without a space, find
    // returns npos and substr keeps the whole name.
    made.firstName = name.substr(0, name.find(' '));
    made.lines = std::move(lines);
    made.tags = std::move(tags);
    return MacPersonRow(std::move(made));
}

inline MacLine placed(Layer layer, Ring ring) {
    // Both optional arguments stay empty; a test that needs either one must build its MacLine
    // directly.
    return MacLine(layer, ring, std::nullopt, std::nullopt);
}

}  // namespace plimsy::testing
