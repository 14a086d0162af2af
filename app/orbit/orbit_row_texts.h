// The words a row of the People grid shows, hashed: the grid tells a row whose words changed by
// it, and the page's load hashes its rows with it off the window's thread, so that the rows a
// push brings again are not hashed on the window's thread, thousands at a time.
#pragma once

#include <cstddef>

#include "signals/cards/mac_person_row.h"
#include "signals/grid/mac_grid_filter.h"

namespace plimsy {

// The row's name, company, tags, cities, crews and context, and its LinkedIn mark among `marks`;
// never 0. Any thread.
std::size_t orbitRowTextsHash(const MacPersonRow& row, const MacLinkedInMarks& marks);

}  // namespace plimsy
