/*
 * Looks up a mark by the row's keys and passes the row when having one agrees with the wanted
 * presence.
 */
#include "signals/orbit-map/mac_mark_filter.h"

#include "signals/cards/mac_person_row.h"
#include "signals/linkedin-page/linkedin_list_build.h"

namespace plimsy {

bool MacMarkFilter::passes(const MacPersonRow& row, LinkedInPresence wanted, const MacLinkedInMarks& marks) {
    const bool marked = LinkedInMarks::mark(row.keys, marks).has_value();
    return marked == (wanted == LinkedInPresence::has);
}

}  // namespace plimsy
