#include "signals/synchost/read_send_copy.h"

#include "people/base/number_format.h"

namespace plimsy::MacCopy {

std::string resultLine(std::int64_t contacts, std::int64_t handles, std::int64_t threads,
                       const std::string& locale) {
    std::string line = contacts >= 1 ? formatWholeNumber(contacts, locale) +
                                           (contacts == 1 ? " contact" : " contacts") + " with evidence"
                                     : formatWholeNumber(handles, locale) + " people's numbers and emails";
    return line + " \u00B7 " + formatWholeNumber(threads, locale) +
           (threads == 1 ? " group thread" : " group threads");
}

std::string changesSuffix(const std::optional<RefreshChanges>& changes, const std::string& locale) {
    if (!changes) return {};
    auto line = changes->line(locale);
    return line ? " \u00B7 " + *line : std::string();
}

}  // namespace plimsy::MacCopy
