/*
 * Builds finished English lines from the count, time and locale handed in. An unknown count and a
 * count of zero stay apart throughout, so zero is reported as a real result.
 */
#include "signals/synchost/mac_sync_copy.h"

#include "people/base/number_format.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

namespace MacSyncCopy {

std::string countText(std::optional<std::int64_t> count, const std::string& locale) {
    if (!count) return "Shows after the next sync.";
    if (*count == 0) return "Nothing new from your iPhone.";
    if (*count == 1) return "1 placement from your iPhone.";
    return formatWholeNumber(*count, locale) + " placements from your iPhone.";
}

}  // namespace MacSyncCopy

namespace MacCopy {

std::string sentLine(std::optional<Date> sentAt, std::optional<std::int64_t> contacts,
                     const std::string& timeZone, const std::string& locale) {
    if (!sentAt) return "Not sent yet";
    std::string zone = timeZone.empty() ? currentTimeZoneId() : timeZone;
    // The fixed locale keeps weekday and AM/PM in English whatever `locale` is, as in "Sent Tue
    // 3:05 PM"; `locale` only shapes the count.
    std::string line = "Sent " + formatDate(*sentAt, "EEE h:mm a", "en_US_POSIX", zone);
    // A known 0 still shows, as "0 contacts".
    if (contacts)
        line +=
            " \u00B7 " + formatWholeNumber(*contacts, locale) + (*contacts == 1 ? " contact" : " contacts");
    return line;
}

}  // namespace MacCopy

std::string MacSyncWhatChanged::iPhoneLine(const std::string& locale) const {
    return MacSyncCopy::countText(fromIPhone, locale);
}

}  // namespace plimsy
