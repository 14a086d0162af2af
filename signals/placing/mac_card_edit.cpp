/*
 * Carries out one card edit on the placing state and reports whether it took. The answer is judged
 * from the state after the call: by whether the undo stack grew or, for lines without a ring, by
 * looking at the row again.
 */
#include "signals/placing/mac_card_edit.h"

#include <algorithm>

namespace plimsy {

bool MacCardEdit::apply(const std::string& id, MacPlacing& placing) const {
    const std::size_t before = placing.undoStack().size();
    auto grew = [&] { return placing.undoStack().size() > before; };
    if (auto* edit = std::get_if<SetRing>(&value)) {
        placing.setRing(id, edit->layer, edit->ring);
        return grew();
    }
    if (auto* edit = std::get_if<CyclePull>(&value)) {
        placing.cyclePull(id, edit->layer);
        return grew();
    }
    if (auto* edit = std::get_if<Remove>(&value)) {
        const MacPersonRow* current = placing.row(id);
        auto line = current ? current->line(edit->layer) : std::nullopt;
        placing.remove(id, edit->layer);
        // Removing a line without a ring is judged by the line being gone afterwards, not by the
        // undo stack.
        if (!line || line->ring) return grew();
        const MacPersonRow* after = placing.row(id);
        return !after || !after->line(edit->layer);
    }
    if (auto* edit = std::get_if<AddType>(&value)) {
        const MacPersonRow* current = placing.row(id);
        if (!current || !current->lines.empty())
            placing.tapAddType(id);
        else
            placing.tapPlace(id);
        // The pick below names no row, so the open picker must belong to this one before a type is
        // picked.
        if (!placing.picker() || placing.picker()->row != id) return false;
        const auto& options = placing.picker()->options;
        // A type that is not offered closes the picker again, so the refused edit does not leave
        // it open.
        if (std::find(options.begin(), options.end(), edit->layer) == options.end()) {
            placing.closePicker();
            return false;
        }
        placing.pickType(edit->layer);
        const MacPersonRow* after = placing.row(id);
        auto line = after ? after->line(edit->layer) : std::nullopt;
        // The type counts as added once the row has its line, still without a ring.
        return line && !line->ring;
    }
    const auto& edit = std::get<SetKind>(value);
    const MacPersonRow* current = placing.row(id);
    auto line = current ? current->line(Layer::business) : std::nullopt;
    // A kind needs a business line that already has a ring; otherwise the edit is refused before
    // the state is touched.
    if (!line || !line->ring) return false;
    placing.setKind(id, edit.kind);
    return grew();
}

MacCardEdit MacCardEdit::kindTap(BusinessKind tapped, std::optional<BusinessKind> current) {
    if (current && *current == tapped) return MacCardEdit{SetKind{std::nullopt}};
    return MacCardEdit{SetKind{tapped}};
}

}  // namespace plimsy
