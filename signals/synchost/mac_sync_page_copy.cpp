#include "signals/synchost/mac_sync_page_copy.h"

#include "people/base/number_format.h"

namespace plimsy {

namespace MacSyncMirrorLines {

std::string kept(const MacSyncStatus& status, const std::string& locale) {
    const std::int64_t people = status.mirror.people;
    const std::int64_t placements = status.mirror.placements;
    if (people < placements) {
        return "This Mac keeps a copy of " + formatWholeNumber(people, locale) +
               " people you placed on your iPhone \u00B7 " + formatWholeNumber(placements, locale) +
               " placements, as some people are placed as multiple relationship types. A new iPhone can be "
               "restored from it.";
    }
    return "This Mac keeps a copy of " + formatWholeNumber(people, locale) +
           " people you placed on your iPhone, so a new iPhone can be restored from it.";
}

std::string onlyOnPhone(std::int64_t count, const std::string& locale) {
    return formatWholeNumber(count, locale) +
           " people you placed are only on your iPhone. Plimsy for Mac shows their names; add their account "
           "on "
           "this Mac to see them in Messages too.";
}

}  // namespace MacSyncMirrorLines

}  // namespace plimsy
