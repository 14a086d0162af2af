/*
 * Keeps the selected ids in a set, together with the anchor from which a shift-click extends.
 * Clicks and select all move the anchor and clear drops it. The set knows nothing of the table's
 * order, so click() and picked() need the shown order passed in.
 */
#include "signals/linkedin-page/linkedin_selection.h"

#include <algorithm>

namespace plimsy {

void LinkedInSelection::click(const std::string& id, bool shift, const std::vector<std::string>& order) {
    bool ranged = false;
    if (shift && anchor && !order.empty()) {
        const auto from = std::find(order.begin(), order.end(), *anchor);
        const auto to = std::find(order.begin(), order.end(), id);
        if (from != order.end() && to != order.end()) {
            // Puts the two ends in order, so the range works upwards too: anchor at row 4 and a
            // shift-click on row 1 adds rows 1 to 4. Rows selected earlier stay.
            const auto [low, high] = std::minmax(from, to);
            for (auto it = low; it <= high; ++it) ids.insert(*it);
            ranged = true;
        }
    }
    // erase returns 0 when the id was not selected, and only then is it inserted.
    if (!ranged && !ids.erase(id)) ids.insert(id);
    anchor = id;
}

void LinkedInSelection::selectAll(const std::vector<std::string>& all) {
    ids = std::set<std::string>(all.begin(), all.end());
    anchor = all.empty() ? std::nullopt : std::optional<std::string>(all.back());
}

void LinkedInSelection::clear() {
    ids.clear();
    anchor.reset();
}

// Selected ids missing from `order` are left out but stay selected, so the result can be shorter
// than count().
std::vector<std::string> LinkedInSelection::picked(const std::vector<std::string>& order) const {
    std::vector<std::string> out;
    for (const std::string& id : order)
        if (ids.count(id)) out.push_back(id);
    return out;
}

}  // namespace plimsy
