/*
 * Puts together the first-run texts that depend on state or need emphasis, from the fixed words in
 * the header. The list's title and column headers follow the current sort, with a separate spoken
 * form for screen readers. The cells turn a last contact into a rough age in calendar days, and
 * crews or group chats into a name and a count, with a dash when there is nothing to show.
 */
#include "signals/firstrun/mac_first_copy.h"

#include <cmath>

#include "people/base/drawn_name.h"
#include "people/base/number_format.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/grid/mac_grid_copy.h"

namespace plimsy::MacFirstCopy {

MacStyledText accessOneStyled() {
    // The runs joined together read the same as accessOne, so a change of wording belongs in both;
    // the second run carries the space between them.
    return {{"One permission: Full Disk Access.", true},
            {" It covers Contacts, Messages and calls, so there's no second prompt.", false}};
}

MacStyledText accessTwoStyled() {
    // Joined, these runs equal accessTwo.
    return {{"System Settings opens. Turn on ", false},
            {"Plimsy for Mac", true},
            {", then come back here. Plimsy checks again when you return.", false}};
}

MacStyledText cardBodyStyled() {
    // Joined, these runs equal cardBody, spaces and commas at the seams included.
    return {
        {"It read who you text and call most, on this Mac only. ", false},
        {"Sorting them into orbit happens on your iPhone", true},
        {", and the iPhone beta is by invitation. Until then your people are here A to Z, with search, the "
         "Composer and Crews.",
         false}};
}

std::string title(std::int64_t total, std::int64_t shown, const MacAloneSort& sort, bool searching,
                  const std::string& locale) {
    std::string text = total == 1 ? "1 person" : formatWholeNumber(total, locale) + " people";
    // A search takes the place of the sort note: 40 people with 3 matches give "40 people · 3
    // shown", even when sorted A to Z.
    if (searching) return text + " \u00b7 " + formatWholeNumber(shown, locale) + " shown";
    if (sort == MacAloneSort::aToZ()) text += std::string(" \u00b7 ") + aToZ;
    return text;
}

std::string header(MacAloneSort::Key column, const MacAloneSort& sort) {
    const bool active = sort.key == column;
    switch (column) {
        case MacAloneSort::Key::person:
            if (!active) return colPerson;
            return sort.reversed ? colPersonZA : colPersonAZ;
        case MacAloneSort::Key::last:
        case MacAloneSort::Key::messages:
        case MacAloneSort::Key::calls: {
            const std::string label = column == MacAloneSort::Key::last       ? colLast
                                      : column == MacAloneSort::Key::messages ? colMessages
                                                                              : colCalls;
            if (!active) return label;
            // The down arrow marks the first direction, largest or latest first; the up arrow
            // marks the reversed one.
            return label + (sort.reversed ? " \u25b4" : " \u25be");
        }
    }
    return {};
}

std::string spokenHeader(MacAloneSort::Key column, const MacAloneSort& sort) {
    const bool active = sort.key == column;
    switch (column) {
        case MacAloneSort::Key::person:
            if (!active) return colPerson;
            return sort.reversed ? colPersonZASpoken : colPersonAZSpoken;
        case MacAloneSort::Key::last:
        case MacAloneSort::Key::messages:
        case MacAloneSort::Key::calls: {
            const char* label = column == MacAloneSort::Key::last       ? colLast
                                : column == MacAloneSort::Key::messages ? colMessages
                                                                        : colCalls;
            // An absent value says the column is not the sorted one; a present value says it is,
            // and whether it is reversed.
            return MacGridCopy::spokenHeader(label,
                                             active ? std::optional<bool>(sort.reversed) : std::nullopt);
        }
    }
    return {};
}

std::string lastTalked(const std::optional<std::string>& day, std::optional<Date> at, Date now,
                       const std::string& zoneId) {
    const std::string zone = zoneId.empty() ? currentTimeZoneId() : zoneId;
    auto midnightOf = [&zone](Date instant) {
        // The local date is turned into a whole number of days before scaling, so clock changes
        // cannot make a day shorter or longer. Contact at 23:50 and a now of 00:10 are one day
        // apart.
        return static_cast<double>(daysFromCivil(civilInZone(instant, zone).date)) * 86400.0;
    };
    std::optional<double> contact;
    // The instant is preferred, as it can be placed in the wanted zone; the day text is used only
    // without it.
    if (at)
        contact = midnightOf(*at);
    else if (day)
        if (const auto parsed = MacPeopleCopy::parseDay(*day)) contact = parsed->secondsSince1970;
    if (!contact) return none;
    const auto d = static_cast<std::int64_t>(std::round((midnightOf(now) - *contact) / 86400.0));
    // A contact dated later than now gives a negative number and also reads as today.
    if (d < 1) return "today";
    if (d == 1) return "yesterday";
    if (d <= 6) return std::to_string(d) + " days ago";
    if (d <= 13) return "1 wk ago";
    // Whole division rounds down: 20 days give "2 wks ago", and the upper limit of 55 gives 7.
    if (d <= 55) return std::to_string(d / 7) + " wks ago";
    if (d <= 364) return std::to_string(d / 30) + " mos ago";
    if (d <= 729) return "1 yr ago";
    // Starts at 730 days, so the division gives at least 2 and the plural holds.
    return std::to_string(d / 365) + " yrs ago";
}

std::string crewsCell(const std::vector<std::string>& crews, const std::vector<MacPersonGroup>& groups) {
    if (crews.size() == 1) return DrawnName::of(crews.front());
    // The number is the total, with the named crew included: three crews show the first name and
    // 3.
    if (crews.size() > 1)
        return DrawnName::of(crews.front()) + " \u00b7 " +
               formatWholeNumber(static_cast<std::int64_t>(crews.size()));
    if (groups.empty()) return none;
    for (const auto& group : groups) {
        const std::string memberLabel =
            group.members == 1 ? std::string("1 person") : std::to_string(group.members) + " people";
        // A title that only states the member count, such as "4 people" for four members, is
        // passed over as no real name. The text must match exactly, so the count here is written
        // without locale grouping.
        if (group.title == memberLabel) continue;
        if (groups.size() == 1) return DrawnName::of(group.title);
        // Counts unnamed chats too: "4 people" followed by "Ski" shows "Ski · 2".
        return DrawnName::of(group.title) + " \u00b7 " +
               formatWholeNumber(static_cast<std::int64_t>(groups.size()));
    }
    // Reached when no chat has a name of its own.
    return groups.size() == 1 ? std::string("1 chat")
                              : formatWholeNumber(static_cast<std::int64_t>(groups.size())) + " chats";
}

}  // namespace plimsy::MacFirstCopy
