// The selection, the placing dock and keyboard placing of the placing state.
#include <algorithm>

#include "people/base/unicode.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/placing/mac_placing.h"

namespace plimsy {

// Ids that are not in index_ are ignored. erase returns how many it removed, so 0 means the id was
// not ticked and is now added. Unticking the last person also drops the layer chosen in the dock,
// so the next selection starts by picking one again.
void MacPlacing::toggleSelect(const std::string& id) {
    if (!index_.contains(id)) return;
    if (!selection_.erase(id)) selection_.insert(id);
    if (selection_.empty()) dockType_.reset();
}

void MacPlacing::select(const std::vector<std::string>& ids) {
    for (const auto& id : ids)
        if (index_.contains(id)) selection_.insert(id);
}

// An empty list gives false, where all_of alone would give true.
bool MacPlacing::allSelected(const std::vector<std::string>& ids) const {
    if (ids.empty() || selection_.empty()) return false;
    return std::all_of(ids.begin(), ids.end(),
                       [&](const std::string& id) { return selection_.contains(id); });
}

// A partly ticked list is completed first: with 2 of 3 ticked, this call ticks the third and the
// next one unticks all 3. Only the listed ids are removed, so people ticked outside the list stay
// ticked.
void MacPlacing::toggleSelectAll(const std::vector<std::string>& ids) {
    if (!allSelected(ids)) return select(ids);
    for (const auto& id : ids) selection_.erase(id);
    if (selection_.empty()) dockType_.reset();
}

void MacPlacing::clearSelection() {
    selection_.clear();
    dockType_.reset();
}

// First of the dock's two steps. The layer waits in dockType_ until dockPlace supplies the ring.
void MacPlacing::dockPick(Layer layer) {
    if (selection_.empty()) return;
    if (!canPlace()) return showNotYet();
    dockType_ = layer;
}

std::string MacPlacing::dockLine() const {
    auto count = static_cast<std::int64_t>(selection_.size());
    return dockType_ ? MacPeopleCopy::dockHowClose(count) : MacPeopleCopy::dockPick(count);
}

// Second step of the dock. The changes of all selected people go into a single commit, which is
// labelled with the number of people who really change.
void MacPlacing::dockPlace(Ring ring) {
    if (!dockType_ || selection_.empty()) return;
    if (!canPlace()) return showNotYet();
    Layer layer = *dockType_;
    std::vector<Change> changes;
    for (const auto& id : selection_) {  // a set: ascending ids
        const MacPersonRow* current = row(id);
        if (!current) continue;
        // Edited as a copy, so the result can be compared with the row's present lines below.
        std::vector<MacLine> lines = current->lines;
        auto existing = std::find_if(lines.begin(), lines.end(),
                                     [&](const MacLine& line) { return line.layer == layer; });
        // An existing line keeps its kind and its pull, so moving a leanIn line to another ring
        // leaves it leanIn. A line without a pull gets hold, and a providers line gets none.
        std::optional<Pull> pull;
        if (existing != lines.end()) {
            if (layer != Layer::providers) pull = existing->pull.value_or(Pull::hold);
            *existing = MacLine(layer, ring, pull, existing->kind);
        } else {
            if (layer != Layer::providers) pull = Pull::hold;
            lines.emplace_back(layer, ring, pull);
        }
        lines = macSortedLines(std::move(lines));
        // Someone whose lines come out the same is not a change: with 4 selected and 1 already
        // there, the label counts 3.
        if (lines != current->lines) changes.emplace_back(id, std::move(lines));
    }
    // Reset even when nothing changed, so the dock returns to picking a layer.
    dockType_.reset();
    if (changes.empty()) return;
    commit(changes, MacPeopleCopy::placedMany(static_cast<std::int64_t>(changes.size()), layer, ring));
}

// Escape is tested before the modifier and so works with or without it. With the modifier held,
// only Return counts, and a digit or letter gives null.
std::optional<MacPlacingKey> MacPlacingKey::from(std::string_view characters, bool command) {
    const std::string lower = unicode::asciiLowercased(characters);
    if (lower == "\x1b") return MacPlacingKey{Escape{}};
    if (command) {
        if (lower == "\r" || lower == "\n") return MacPlacingKey{NextPerson{}};
        return std::nullopt;
    }
    // The characters '1' to '5' become indexes 0 to 4, so '3' picks allRings[2]. The size test
    // keeps longer input such as "12" out.
    if (lower.size() == 1 && lower[0] >= '1' && lower[0] <= '5')
        return MacPlacingKey{SetRing{allRings[lower[0] - '1']}};
    if (lower == "h") return MacPlacingKey{SetPull{Pull::hold}};
    if (lower == "l") return MacPlacingKey{SetPull{Pull::leanIn}};
    if (lower == "d") return MacPlacingKey{SetPull{Pull::letDrift}};
    if (lower == "\t") return MacPlacingKey{NextLine{}};
    return std::nullopt;
}

// The list always has at least one entry: an unknown person, or one without lines, gives a single
// null layer. The focus methods rely on this when they call front() and back().
std::vector<std::optional<Layer>> MacPlacing::lineLayers(const std::string& id) const {
    const MacPersonRow* current = row(id);
    if (!current || current->lines.empty()) return {std::nullopt};
    std::vector<std::optional<Layer>> layers;
    for (const auto& line : current->lines) layers.emplace_back(line.layer);
    return layers;
}

// Steps through a person's lines and then to the next person's first line, or straight to the next
// person when nextPerson is set. At the end of order it returns false and leaves the focus alone.
// Without a focus, or with one on a row not in order, it starts at the first person.
bool MacPlacing::moveFocus(const std::vector<std::string>& order, bool nextPerson) {
    if (order.empty()) return false;
    auto at = focus_ ? std::find(order.begin(), order.end(), focus_->row) : order.end();
    if (at != order.end()) {
        if (!nextPerson) {
            auto layers = lineLayers(focus_->row);
            auto here = std::find(layers.begin(), layers.end(), focus_->layer);
            // If the focused layer is no longer among the lines, the search ends at end() and
            // focus goes on to the next person.
            if (here != layers.end() && std::next(here) != layers.end()) {
                focus_ = MacLineFocus{focus_->row, *std::next(here)};
                return true;
            }
        }
        if (std::next(at) == order.end()) return false;
        focus_ = MacLineFocus{*std::next(at), lineLayers(*std::next(at)).front()};
        return true;
    }
    focus_ = MacLineFocus{order.front(), lineLayers(order.front()).front()};
    return true;
}

bool MacPlacing::focusAtEnd(const std::vector<std::string>& order) const {
    if (!focus_ || order.empty() || order.back() != focus_->row) return false;
    return lineLayers(focus_->row).back() == focus_->layer;
}

// Wraps round to the first person, but only from the very last line, where moveFocus returns
// false.
bool MacPlacing::reenterFocus(const std::vector<std::string>& order) {
    if (!focusAtEnd(order)) return false;
    focus_ = MacLineFocus{order.front(), lineLayers(order.front()).front()};
    return true;
}

// True means the key was used. A key refused because placing is not possible also counts as used,
// since showNotYet has answered it.
bool MacPlacing::handle(const MacPlacingKey& key, const std::vector<std::string>& order) {
    if (auto* ring = std::get_if<MacPlacingKey::SetRing>(&key.value)) {
        if (!focus_ || !focus_->layer) return false;
        if (!canPlace()) {
            showNotYet();
            return true;
        }
        setRing(focus_->row, *focus_->layer, ring->ring);
        return true;
    }
    if (auto* pull = std::get_if<MacPlacingKey::SetPull>(&key.value)) {
        if (!focus_ || !focus_->layer) return false;
        const MacPersonRow* current = row(focus_->row);
        if (!current) return false;
        auto line = current->line(*focus_->layer);
        // A pull needs a line that already has a ring, and providers lines take none, as in
        // dockPlace.
        if (!line || !line->ring || line->layer == Layer::providers) return false;
        if (!canPlace()) {
            showNotYet();
            return true;
        }
        setPull(focus_->row, *focus_->layer, pull->pull);
        return true;
    }
    if (std::holds_alternative<MacPlacingKey::NextLine>(key.value)) return moveFocus(order, false);
    if (std::holds_alternative<MacPlacingKey::NextPerson>(key.value)) return moveFocus(order, true);
    // Escape backs out of the innermost open thing.
    if (kindAsk_) {
        kindAsk_.reset();
        return true;
    }
    if (picker_) {
        picker_.reset();
        return true;
    }
    if (dockType_) {
        dockType_.reset();
        return true;
    }
    if (!focus_) return false;
    if (!focus_->layer) {
        focus_.reset();
        return true;
    }
    const MacPersonRow* current = row(focus_->row);
    auto line = current ? current->line(*focus_->layer) : std::nullopt;
    // A line with a ring, or one that is gone, only loses the focus. A line still without a ring
    // is removed below.
    if (!line || line->ring) {
        focus_.reset();
        return true;
    }
    std::string id = focus_->row;
    remove(id, *focus_->layer);
    // Looked up again because remove may have changed the row. Focus stays on the person, on their
    // first remaining line or on a null layer, so a further Escape can carry on from there.
    const MacPersonRow* after = row(id);
    focus_ = MacLineFocus{
        id, after && !after->lines.empty() ? std::optional(after->lines.front().layer) : std::nullopt};
    return true;
}

}  // namespace plimsy
