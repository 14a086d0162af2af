// Whether a person row passes a LinkedIn presence filter, by the page's LinkedIn marks.
#pragma once

#include "people/linkedin/linkedin_presence.h"
#include "signals/grid/mac_grid_filter.h"

namespace plimsy {

struct MacPersonRow;

namespace MacMarkFilter {

// The row's mark is that of the first of its keys the marks hold; a confirmed and a pending
// mark both count. `has` passes marked rows, `without` the others.
bool passes(const MacPersonRow& row, LinkedInPresence wanted, const MacLinkedInMarks& marks);

}  // namespace MacMarkFilter

}  // namespace plimsy
