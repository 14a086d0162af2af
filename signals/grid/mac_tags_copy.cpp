/*
 * Builds the short texts shown around labels, from fixed words, names passed in and counts
 * formatted for a locale. The filter, option and list texts share one separator, so they read
 * alike. Nothing is stored between calls, and names go in exactly as given, with no trimming or
 * escaping.
 */
#include "signals/grid/mac_tags_copy.h"

#include "people/base/number_format.h"
#include "people/model/context_line.h"

namespace plimsy::MacTagsCopy {

namespace tags_copy_detail {
// Carries its own spaces, so callers add none; as a view it has to become a std::string before it
// can be joined with +.
constexpr std::string_view dot = " \u00b7 ";
}

std::string_view column(MacGridColumn column) {
    switch (column) {
        case MacGridColumn::kind:
            return "Kind";
        case MacGridColumn::tags:
            return "Tags";
        case MacGridColumn::city:
            return "City";
        case MacGridColumn::crews:
            return "Crews";
        case MacGridColumn::added:
            return "Added";
        case MacGridColumn::last:
            return "Last";
        case MacGridColumn::context:
            return ContextWords::column;
    }
    // Reached only by a value that matches no case above.
    return "";
}

// The views returned point at string literals, so they stay valid for the whole run.
std::string_view quiet(MacQuietSince span) {
    switch (span) {
        case MacQuietSince::twoWeeks:
            return "2 weeks";
        case MacQuietSince::oneMonth:
            return "1 month";
        case MacQuietSince::threeMonths:
            return "3 months";
        case MacQuietSince::sixMonths:
            return "6 months";
        case MacQuietSince::oneYear:
            return "1 year";
    }
    return "";
}

// For oneMonth this gives "Quiet since · 1 month".
std::string filterQuiet(MacQuietSince span) {
    return "Quiet since" + std::string(tags_copy_detail::dot) + std::string(quiet(span));
}
std::string filterCompany(std::string_view company) {
    return "Company" + std::string(tags_copy_detail::dot) + std::string(company);
}
std::string filterTag(std::string_view tag) {
    return "Tag" + std::string(tags_copy_detail::dot) + std::string(tag);
}

std::string option(std::string_view name, std::int64_t people, const std::string& locale) {
    return std::string(name) + std::string(tags_copy_detail::dot) + formatWholeNumber(people, locale);
}

std::string list(const std::vector<std::string>& names) {
    // No names gives a dash rather than an empty text.
    if (names.empty()) return "\u2014";
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The separator goes before each name but the first: three names get two dots, a single
        // name none.
        if (i > 0) text += tags_copy_detail::dot;
        text += names[i];
    }
    return text;
}

std::string cardCity(std::string_view city) {
    return "This Mac's card: " + std::string(city);
}

// Zero is not special here and gives "+0 not named on this Mac".
std::string notOnThisMac(std::int64_t count, const std::string& locale) {
    return "+" + formatWholeNumber(count, locale) + " not named on this Mac";
}

}  // namespace plimsy::MacTagsCopy
