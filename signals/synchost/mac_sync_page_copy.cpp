/*
 * Builds the count-bearing sentences of the Sync page, while the fixed texts stay constants in the
 * header. Every number goes through formatWholeNumber with the caller's locale, so grouping
 * follows it although the sentences are English. The functions keep no state and take counts as
 * given.
 */
#include "signals/synchost/mac_sync_page_copy.h"

#include "people/base/number_format.h"

namespace plimsy {

namespace MacSyncMirrorLines {

// Someone placed twice adds one person but two placements, so 10 people with 12 placements gets
// the longer text naming both counts; 10 with 10 gets the short one.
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

namespace MacSyncPageCopy {

// Zero or a negative count falls back to the fixed text. The singular is chosen for exactly 1: "1
// change made on this Mac hasn't reached your iPhone yet; unpairing drops it".
std::string unpairMessageWith(std::int64_t waiting, const std::string& locale) {
    if (waiting < 1) return unpairMessage;
    const bool one = waiting == 1;
    return "This Mac forgets the pairing and its copy of your iPhone's placements. " +
           formatWholeNumber(waiting, locale) + (one ? " change" : " changes") + " made on this Mac " +
           (one ? "hasn't" : "haven't") + " reached your iPhone yet; unpairing drops " +
           (one ? "it" : "them") + ". Sync first to keep " + (one ? "it" : "them") +
           ". Your iPhone keeps everything else; pair again to sync.";
}

}  // namespace MacSyncPageCopy

}  // namespace plimsy
