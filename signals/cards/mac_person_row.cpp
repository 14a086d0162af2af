/*
 * Keeps the derived parts of a person's row in step with its visible fields: lines in Type order,
 * a folded search text and a folded sort name. Construction, a new context and relabelling all end
 * in the same rebuild. Code that writes the public fields directly does not trigger it, so the
 * search text then stays as it was.
 */
#include "signals/cards/mac_person_row.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "people/model/context_line.h"

namespace plimsy {

namespace mac_person_row_detail {

// A layer not found in the list gets the position past its end and so sorts last.
std::size_t layerPosition(Layer layer) {
    return static_cast<std::size_t>(std::ranges::find(allLayers, layer) - allLayers.begin());
}

void sortLines(std::vector<MacLine>& lines) {
    if (lines.size() < 2) return;
    std::ranges::stable_sort(lines, {}, [](const MacLine& line) { return layerPosition(line.layer); });
}

// Only the ends are cut: " New York\t" becomes "New York". Text made up of nothing else becomes
// empty.
std::string trimSpacesAndTabs(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace mac_person_row_detail

MacPersonRow::MacPersonRow(Made made)
    : id(std::move(made.id)),
      keys(std::move(made.keys)),
      name(std::move(made.name)),
      firstName(std::move(made.firstName)),
      company(std::move(made.company)),
      cardCity(std::move(made.city)),
      phoneCity(made.phoneCity && !made.phoneCity->empty() ? std::move(made.phoneCity) : std::nullopt),
      tags(std::move(made.tags)),
      crews(std::move(made.crews)),
      crewIDs(std::move(made.crewIDs)),
      source(made.source),
      lines(std::move(made.lines)),
      deferred(made.deferred),
      lastDay(std::move(made.lastDay)),
      msgs90d(made.msgs90d),
      msgsTotal(made.msgsTotal) {
    // From here on the row's own fields are read, since the texts in `made` have been moved away.
    mac_person_row_detail::sortLines(lines);
    rebuildSearch();
}

std::string MacPersonRow::fold(std::string_view text) {
    return unicode::fold(text, unicode::FoldOptions{true, true, false});
}

// Spaces keep neighbouring fields from running together, and empty fields still leave theirs: name
// "Ana", company "Brik", no cities and the tag "chess" give "ana brik   chess" with three spaces.
// Crews are not searchable through this text.
void MacPersonRow::rebuildSearch() {
    std::string joined = name;
    joined += ' ';
    joined += company;
    joined += ' ';
    joined += cardCity;
    joined += ' ';
    if (phoneCity) joined += *phoneCity;
    for (const auto& tag : tags) {
        joined += ' ';
        joined += tag;
    }
    searchKey = fold(joined);
    if (context) {
        searchKey += ' ';
        searchKey += fold(*context);
    }
    sortName = fold(name);
}

std::optional<MacLine> MacPersonRow::line(Layer layer) const {
    for (const auto& each : lines)
        if (each.layer == layer) return each;
    return std::nullopt;
}

bool MacPersonRow::citiesDiffer() const {
    // An unknown city is not a difference, so one missing side answers false.
    if (!phoneCity || cardCity.empty()) return false;
    return fold(mac_person_row_detail::trimSpacesAndTabs(*phoneCity)) !=
           fold(mac_person_row_detail::trimSpacesAndTabs(cardCity));
}

std::vector<Layer> MacPersonRow::missingLayers() const {
    std::vector<Layer> missing;
    for (Layer layer : allLayers)
        if (std::ranges::none_of(lines, [layer](const MacLine& each) { return each.layer == layer; }))
            missing.push_back(layer);
    return missing;
}

bool MacPersonRow::isUnplaced() const {
    // True for no lines as well. A row with one placed and one pending line is not unplaced, yet
    // it still needs placing.
    return std::ranges::all_of(lines, &MacLine::isPending);
}

bool MacPersonRow::needsPlacing() const {
    return lines.empty() || std::ranges::any_of(lines, &MacLine::isPending);
}

void MacPersonRow::setContext(const std::optional<std::string>& text) {
    // Cleaned before the rebuild, so the search text holds the same words as the stored context.
    context = ContextLine::clean(text);
    rebuildSearch();
}

MacPersonRow MacPersonRow::relabelled(std::vector<std::string> newTags,
                                      const std::optional<std::string>& newPhoneCity,
                                      std::vector<std::pair<std::string, std::string>> newCrews) const {
    // Sorted as pairs, before ids and names are split into two lists, so each id keeps the
    // position of its name.
    std::ranges::stable_sort(newCrews, [](const auto& a, const auto& b) {
        return unicode::localizedStandardCompare(a.second, b.second) < 0;
    });
    MacPersonRow copy = *this;
    // Covers rows whose lines were filled in by hand and never went through the sorting
    // constructor.
    mac_person_row_detail::sortLines(copy.lines);
    copy.tags = std::move(newTags);
    copy.phoneCity = newPhoneCity && !newPhoneCity->empty() ? newPhoneCity : std::nullopt;
    copy.crews.clear();
    copy.crewIDs.clear();
    for (auto& [crewID, crewName] : newCrews) {
        copy.crewIDs.push_back(std::move(crewID));
        copy.crews.push_back(std::move(crewName));
    }
    // Only the copy's context is cleared; the call below passes this row's own, which is cleaned
    // again and put back into the search text.
    copy.context.reset();
    copy.rebuildSearch();
    copy.setContext(context);
    return copy;
}

}  // namespace plimsy
