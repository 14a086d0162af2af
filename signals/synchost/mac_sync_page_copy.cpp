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
           " people you placed are only on your iPhone. Plimsy for Mac shows their names; add their account on "
           "this Mac to see them in Messages too.";
}

}  // namespace MacSyncMirrorLines

namespace MacShellCopy {

std::string ago(Date date, Date now, const std::string& timeZone) {
    const double seconds = now.secondsSince1970 - date.secondsSince1970;
    if (seconds < 60) return "just now";
    if (seconds < 3600) return std::to_string(static_cast<std::int64_t>(seconds / 60)) + " min ago";
    const std::string zone = timeZone.empty() ? currentTimeZoneId() : timeZone;
    const std::int64_t days =
        daysFromCivil(civilInZone(now, zone).date) - daysFromCivil(civilInZone(date, zone).date);
    const char* pattern = days == 0 ? "h:mm a" : (days >= 1 && days <= 6) ? "EEE h:mm a" : "MMM d";
    return formatDate(date, pattern, "en_US_POSIX", zone);
}

std::string yourIPhoneLine(const MacSyncStatus& status, Date now, const std::string& timeZone) {
    if (!status.paired) return "Not paired on this Wi-Fi.";
    if (!status.lastSyncAt) return "Paired \u00B7 not synced yet \u00B7 your own Wi-Fi.";
    return "Paired \u00B7 synced " + ago(*status.lastSyncAt, now, timeZone) + " \u00B7 your own Wi-Fi.";
}

std::string cardsOnlyOnThisIPhone(std::int64_t count, const std::string& locale) {
    return "Cards only on this iPhone: " + formatWholeNumber(count, locale);
}

}  // namespace MacShellCopy

}  // namespace plimsy
