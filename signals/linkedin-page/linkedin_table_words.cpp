/*
 * Turns counts, filter values and rows into the text of the table page. Counts go through
 * formatWholeNumber, filter values through switches, and company, title and employer through
 * DrawnName::of before they are shown. Most cells with nothing to show fall back to the dash in
 * `none`, which is tested before any text is joined, so a separator or suffix never hangs on an
 * empty cell.
 */
#include "signals/linkedin-page/linkedin_table_words.h"

#include <set>

#include "people/base/drawn_name.h"
#include "people/base/number_format.h"
#include "people/linkedin/linkedin_update_rule.h"
#include "people/model/placement.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin/linkedin_names.h"

namespace plimsy::LinkedInMacCopy {

namespace {

// The separator is added only once there is text before it, so {"", "Acme", ""} gives plain
// "Acme". The views are read only during the call, so strings made in the call's own expression
// live long enough.
std::string joinedNonEmpty(const std::vector<std::string_view>& parts, std::string_view with) {
    std::string out;
    for (std::string_view part : parts) {
        if (part.empty()) continue;
        if (!out.empty()) out += with;
        out += part;
    }
    return out;
}

// Keeps the order of the places. An empty list gives an empty string, not the dash, so both
// callers test for that first.
std::string typeLines(const std::vector<LinkedInPlace>& places) {
    std::string out;
    for (const LinkedInPlace& place : places) {
        if (!out.empty()) out += separator;
        out += place.typeLine();
    }
    return out;
}

}  // namespace

std::string headerCount(std::int64_t onLinkedIn, std::int64_t inPhone, std::int64_t confirmed,
                        const std::string& locale) {
    return headerCount(onLinkedIn, inPhone, locale) + " \u00b7 " + formatWholeNumber(confirmed, locale) +
           " confirmed";
}

std::string headerCount(std::int64_t onLinkedIn, std::int64_t inPhone, const std::string& locale) {
    return formatWholeNumber(onLinkedIn, locale) + " on LinkedIn \u00b7 " +
           formatWholeNumber(inPhone, locale) + " in your phone";
}

std::string toConfirmLink(std::int64_t count, const std::string& locale) {
    return formatWholeNumber(count, locale) + " to confirm \u203a";
}

std::string matchUpdateButton(std::int64_t count, const std::string& locale) {
    return "Match & update \u00b7 " + formatWholeNumber(count, locale) + " \u203a";
}

std::string showEveryone(std::int64_t hidden, const std::string& locale) {
    return "Show everyone \u00b7 " + formatWholeNumber(hidden, locale) + " more, no history";
}

// The switch has no default, so a compiler can warn when a new sort lacks a name. The empty string
// at the end is only for a value outside the enum. The other naming switches here work the same
// way.
std::string sortName(LinkedInListSort sort) {
    switch (sort) {
        case LinkedInListSort::reachBackOut:
            return std::string(LinkedInSortWords::goneQuiet);
        case LinkedInListSort::mostHistory:
            return "Most history";
        case LinkedInListSort::recentlyConnected:
            return "Recently connected";
        case LinkedInListSort::aToZ:
            return "A to Z";
    }
    return "";
}

std::string sortLabel(LinkedInListSort sort) {
    return "Sort \u00b7 " + sortName(sort);
}

std::string chipName(LinkedInListField field) {
    switch (field) {
        case LinkedInListField::company:
            return "Company";
        case LinkedInListField::title:
            return "Title";
        case LinkedInListField::era:
            return "Era";
        case LinkedInListField::signal:
            return "Signal";
        case LinkedInListField::inPhone:
            return "In phone";
    }
    return "";
}

// Only an absent value reads "any"; a value that is present but empty is shown as empty.
std::string chip(LinkedInListField field, const std::optional<std::string>& value) {
    return chipName(field) + std::string(separator) + value.value_or("any");
}

std::string signalName(LinkedInSignal signal) {
    switch (signal) {
        case LinkedInSignal::twoWay:
            return "Messages";
        case LinkedInSignal::endorsedYou:
            return "They endorsed you";
        case LinkedInSignal::youEndorsed:
            return "You endorsed them";
        case LinkedInSignal::sharedEmployer:
            return "Shared employer";
        case LinkedInSignal::email:
            return "LinkedIn has an email";
    }
    return "";
}

std::string inPhoneName(LinkedInInPhone state) {
    switch (state) {
        case LinkedInInPhone::confirmed:
            return "Confirmed";
        case LinkedInInPhone::toConfirm:
            return "To confirm";
        case LinkedInInPhone::notInPhone:
            return "Not in your phone";
    }
    return "";
}

// The parentheses are needed because + binds tighter than ?:.
std::string placeTypeChip(const std::optional<Layer>& layer) {
    return "Place \u00b7 " + (layer ? std::string(plimsy::name(*layer)) : std::string("any type"));
}

std::string placeRingChip(const std::optional<Ring>& ring) {
    return "Ring \u00b7 " + (ring ? std::string(plimsy::name(*ring)) : std::string("any"));
}

// The order matters: absence is ruled out before the word is read, and the not-set marker is
// tested before the word is looked up as a business kind. A word that is no known kind is shown as
// it stands, so the chip still tells which filter is on.
std::string placeKindChip(const std::optional<std::string>& word) {
    std::string shown;
    if (!word) {
        shown = "any";
    } else if (*word == LinkedInListFilter::kindNotSet) {
        shown = "Not set";
    } else if (const auto kind = businessKindFromRaw(*word)) {
        shown = plimsy::name(*kind);
    } else {
        shown = *word;
    }
    return "Business type \u00b7 " + shown;
}

// With only one of the two present there is no separator, and with neither the result is empty,
// not the dash.
std::string companyTitle(const LinkedInRow& row) {
    return joinedNonEmpty({DrawnName::of(row.company), DrawnName::of(row.title)}, separator);
}

std::string known(const LinkedInRow& row) {
    if (!row.sharedEra) return std::string(none);
    const std::string employer = DrawnName::of(row.sharedEra->employer);
    if (row.sharedEmployer) {
        const auto shared = LinkedInNames::companyTokens(*row.sharedEmployer);
        const auto era = LinkedInNames::companyTokens(employer);
        // Compared as sets, so word order and repeats don't matter: tokens {a, b} and {b, a, b}
        // name the same company. The empty test is needed because two names without tokens would
        // otherwise count as equal.
        if (!shared.empty() && std::set<std::string>(shared.begin(), shared.end()) ==
                                   std::set<std::string>(era.begin(), era.end()))
            return "Colleague at " + employer;
    }
    return "Connected when you were at " + employer;
}

// Picks the later date by the same rule as the sort key of the last column. Text and order agree
// only when the caller passes the row's own phoneLastAt as `phoneLast`.
std::string lastLine(const LinkedInRow& row, const std::optional<Date>& phoneLast, Date now) {
    std::optional<Date> last = row.lastMessageAt;
    if (phoneLast && (!last || *phoneLast > *last)) last = phoneLast;
    if (!last) return std::string(none);
    return ago(*last, now);
}

std::string era(int from, int to) {
    if (from == to) return std::to_string(from);
    return std::to_string(from) + "\u2013" + std::to_string(to);
}

std::string eraSince(int year) {
    return std::to_string(year) + "\u2013now";
}

std::string pillMessages(std::int64_t count, const std::string& locale) {
    return "\u2194 " + formatWholeNumber(count, locale);
}

// Only exactly 1 takes the singular, so zero reads "0 messages".
std::string pillMessagesSpoken(std::int64_t count, const std::string& locale) {
    return formatWholeNumber(count, locale) + (count == 1 ? " message" : " messages");
}

std::string placeCell(const LinkedInRow& row) {
    if (row.places.empty()) return std::string(none);
    return typeLines(row.places);
}

// The phone suffix is added once after the whole list, not after each place, and the dash for an
// empty list goes without it.
std::string phonePlaceCell(const std::vector<LinkedInPlace>& places) {
    if (places.empty()) return std::string(none);
    return placedOnPhone(typeLines(places));
}

std::string placedOnPhone(std::string_view place) {
    return std::string(place) + " \u00b7 on your iPhone";
}

std::string line(const MacLine& macLine) {
    std::string out(plimsy::name(macLine.layer));
    if (macLine.ring) out += std::string(separator) + std::string(filterName(*macLine.ring));
    return out;
}

// Either part may be empty: a number without a type is shown alone, with no separator in front.
std::string phoneLine(std::string_view type, std::string_view number) {
    return joinedNonEmpty({type, number}, separator);
}

// The wording is always plural, so it reads right from two cards up.
std::string twoCards(std::int64_t cards) {
    return formatWholeNumber(cards) + " cards in your phone \u2304";
}

}  // namespace plimsy::LinkedInMacCopy
