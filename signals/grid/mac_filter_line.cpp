/*
 * Describes the active filters in words and counts the people they hide, for the grid through
 * people and for the map through map. Both answer nothing for an empty filter; otherwise names
 * lists the filter's parts, the counts are worded, and text joins whichever pieces are present.
 * Separately, MacMirrorCatchUp keeps two flags across calls: read records how a load went, and
 * pulled uses them to decide whether one more load is due.
 */
#include "signals/grid/mac_filter_line.h"

#include <algorithm>

#include "people/base/number_format.h"
#include "people/base/unicode.h"
#include "signals/cards/mac_person_row.h"
#include "signals/grid/mac_grid_copy.h"

namespace plimsy {

namespace filter_line_detail {

std::string joinedWith(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

}  // namespace filter_line_detail

namespace MacFilterLineWords {

std::string showing(const std::vector<std::string>& parts) {
    return "Showing " + filter_line_detail::joinedWith(parts, ", ");
}

std::string placedHidden(std::int64_t count, const std::string& locale) {
    if (count == 1) return "1 placed is hidden by filters";
    return formatWholeNumber(count, locale) + " placed are hidden by filters";
}

std::string peopleHidden(std::int64_t count, const std::string& locale) {
    if (count == 1) return "1 person is hidden by filters";
    return formatWholeNumber(count, locale) + " people are hidden by filters";
}

std::string search(std::string_view text) {
    return "search \u201c" + unicode::isolated(text) + "\u201d";
}

}  // namespace MacFilterLineWords

std::string MacFilterLine::text() const {
    std::vector<std::string> parts;
    for (const auto* part : {&showing, &hidden, &mapNote}) {
        // Absent pieces are dropped before joining, so no stray separator appears.
        if (*part) parts.push_back(**part);
    }
    return filter_line_detail::joinedWith(parts, " \u00b7 ");
}

std::vector<std::string> MacFilterLine::names(const MacGridFilter& filter, const std::string& locale) {
    std::vector<std::string> parts;
    if (filter.unplacedOnly) parts.emplace_back(MacFilterLineWords::unplacedOnly);
    // A search of nothing but whitespace names no part.
    std::string search = unicode::trimWhitespace(filter.search);
    if (!search.empty()) parts.push_back(MacFilterLineWords::search(search));
    for (MacFilterField field : toolbarOrder) {
        if (!filter.inUse(field)) continue;
        std::vector<std::string> words = MacGridCopy::pillWords(field, filter, locale);
        // Also guards the calls to front below.
        if (words.empty()) continue;
        // These words stand alone, without the field's title.
        if (field == MacFilterField::linkedIn) {
            parts.push_back(words.front());
            continue;
        }
        // Companies, cities and tags are the user's own words.
        const bool outside =
            field == MacFilterField::company || field == MacFilterField::city || field == MacFilterField::tag;
        std::string part = std::string(MacGridCopy::sheetTitle(field)) + ": " +
                           (outside ? unicode::isolated(words.front()) : words.front());
        // Only the first word is spelled out: with three words the part ends in "+2".
        if (words.size() >= 2) part += " +" + formatWholeNumber(static_cast<std::int64_t>(words.size() - 1));
        parts.push_back(std::move(part));
    }
    return parts;
}

std::optional<MacFilterLine> MacFilterLine::people(const MacGridFilter& filter, std::int64_t total,
                                                   std::int64_t shown, std::int64_t placedHidden,
                                                   const std::string& locale) {
    if (filter.isEmpty()) return std::nullopt;
    MacFilterLine line;
    line.showing = MacFilterLineWords::showing(names(filter, locale));
    // Under unplaced-only the caller's placedHidden is the figure, and total and shown are not
    // used.
    if (filter.unplacedOnly) {
        line.hiddenCount = std::max<std::int64_t>(placedHidden, 0);
        if (line.hiddenCount >= 1) line.hidden = MacFilterLineWords::placedHidden(line.hiddenCount, locale);
    } else {
        // With total 120 and shown 100 this is 20. A shown above total is held at 0, which leaves
        // hidden absent.
        line.hiddenCount = std::max<std::int64_t>(total - shown, 0);
        if (line.hiddenCount >= 1) line.hidden = MacFilterLineWords::peopleHidden(line.hiddenCount, locale);
    }
    return line;
}

std::optional<MacFilterLine> MacFilterLine::map(const MacGridFilter& filter, std::int64_t total,
                                                std::int64_t shown, const std::string& locale) {
    if (filter.isEmpty()) return std::nullopt;
    MacFilterLine line;
    // If no condition is left after forMap, showing and hidden stay absent and hiddenCount stays
    // 0, yet a line is still returned and can carry the note.
    MacGridFilter forMap = filter.forMap();
    if (!forMap.isEmpty()) {
        line.showing = MacFilterLineWords::showing(names(forMap, locale));
        line.hiddenCount = std::max<std::int64_t>(total - shown, 0);
        if (line.hiddenCount >= 1) line.hidden = MacFilterLineWords::peopleHidden(line.hiddenCount, locale);
    }
    if (filter.unplacedOnly) line.mapNote = std::string(MacFilterLineWords::mapIgnoresUnplaced);
    return line;
}

std::int64_t MacFilterLine::placedHidden(const std::vector<MacPersonRow>& rows) {
    return std::ranges::count_if(rows, [](const MacPersonRow& row) { return !row.needsPlacing(); });
}

bool MacMirrorCatchUp::read(bool hadMirror) {
    // A load without a mirror leaves tried as it was, so repeated loads of that kind do not earn a
    // second catch-up; a load with a mirror clears it.
    if (hadMirror) {
        readWithoutMirror = false;
        tried = false;
        return false;
    }
    readWithoutMirror = true;
    return true;
}

bool MacMirrorCatchUp::pulled(const std::function<bool()>& mirrorNow) {
    // Order matters: the flags come first so that the test is not run needlessly, and an empty
    // function is ruled out before the call. A false answer leaves tried unset, so a later pull
    // can ask again.
    if (!readWithoutMirror || tried || !mirrorNow || !mirrorNow()) return false;
    tried = true;
    return true;
}

}  // namespace plimsy
