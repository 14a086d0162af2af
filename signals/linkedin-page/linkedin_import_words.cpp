/*
 * Builds the sentences of the import section that depend on a step, a count, a date or a list of
 * names. Counts go through formatWholeNumber with the caller's locale, while relative dates are
 * written in plain digits by ago(), which readAgo() wraps.
 */
#include "signals/linkedin-page/linkedin_import_words.h"

#include <cmath>

#include "people/base/number_format.h"

namespace plimsy {

std::string LinkedInMacCopy::reading(LinkedInImportStep step) {
    switch (step) {
        case LinkedInImportStep::opening:
            return "Opening the file\u2026";
        case LinkedInImportStep::readingArchive:
            return "Reading the file. A large one takes a minute.";
        case LinkedInImportStep::matching:
            return "Looking for them in your phone\u2026";
        case LinkedInImportStep::saving:
            return "Saving\u2026";
    }
    return "";
}

std::string LinkedInMacCopy::failure(const LinkedInArchiveError& error) {
    return error.what();
}

std::string LinkedInMacCopy::storeUnopened(const std::string& folder) {
    return "Plimsy for Mac couldn't open the LinkedIn connections kept in " + folder +
           ". Check that the folder can be written and its disk has room.";
}

std::string LinkedInMacCopy::ago(Date date, Date now) {
    const double seconds = now.secondsSince1970 - date.secondsSince1970;
    // NaN must be caught here: it fails each comparison below and would reach the integer cast. A
    // future date gives negative seconds and so also reads "today".
    if (std::isnan(seconds) || seconds < 86400.0) return "today";
    const double days = seconds / 86400.0;
    // Cuts the fraction off without rounding, so 1.9 days reads "1 days ago".
    const auto whole = [](double value) { return std::to_string(static_cast<long long>(std::trunc(value))); };
    // Limits are tested on the uncut value: 44.9 days reads "44 days ago", while 45 days are 1.48
    // months and read "1 mos ago".
    if (days < 45) return whole(days) + " days ago";
    const double months = days / 30.44;
    if (months < 24) return whole(months) + " mos ago";
    // Reached from 24 months, about 730.6 days, so the smallest result is "2 yrs ago".
    return whole(months / 12) + " yrs ago";
}

std::string LinkedInMacCopy::readAgo(Date date, Date now) {
    return "read " + ago(date, now);
}

std::string LinkedInMacCopy::missing(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        // The separator goes in only once something is there, so none leads the list.
        if (!joined.empty()) joined += separator;
        joined += name;
    }
    return "Not in this file: " + joined + ". Plimsy used what was there.";
}

std::string LinkedInMacCopy::noProfileLink(std::int64_t count, const std::string& locale) {
    return formatWholeNumber(count, locale) +
           " connections have no profile link in the file, so Plimsy left them out.";
}

std::string LinkedInMacCopy::archived(std::int64_t count, const std::string& locale) {
    return "Archived" + std::string(separator) + formatWholeNumber(count, locale);
}

std::string LinkedInMacCopy::matchUpdateMe(std::int64_t count, const std::string& locale) {
    return "Match & update" + std::string(separator) + formatWholeNumber(count, locale);
}

std::string MacCopy::threadMembers(std::int64_t count, const std::string& locale) {
    // Only exactly 1 is singular; zero takes the plural form.
    if (count == 1) return "1 person";
    return formatWholeNumber(count, locale) + " people";
}

}  // namespace plimsy
