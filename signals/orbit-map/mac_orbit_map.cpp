/*
 * Turns a drop or an edge click into calls on the placing state, after checking that the person's
 * row still has the line the action starts from. Success is read from growth of the undo stack,
 * except for a move, which returns the placing state's own answer.
 */
#include "signals/orbit-map/mac_orbit_map.h"

#include <algorithm>

#include "signals/placing/mac_placing.h"

namespace plimsy::MacOrbitMap {

namespace {

// A line without a Ring does not count as placed.
bool hasPlacedLine(const MacPersonRow& row, Layer layer) {
    auto line = row.line(layer);
    return line && line->ring.has_value();
}

// Whether the call made the placing state record an undo step.
template <typename Call>
bool recordsStep(MacPlacing& placing, Call call) {
    const std::size_t before = placing.undoStack().size();
    call();
    return placing.undoStack().size() > before;
}

// Goes through the picker as a tap would, then sets the Ring. hadLine is read before the first
// call, because afterwards a line added here could not be told from an older one.
bool place(const MacMapDrop& drop, MacPlacing& placing, const MacPersonRow& person) {
    if (hasPlacedLine(person, drop.layer)) return false;
    const bool hadLine = person.line(drop.layer).has_value();
    placing.tapPlace(drop.row);
    if (!placing.picker()) return false;
    // The picker is settled either way: a Type it does not offer closes it, and setRing is still
    // tried.
    if (std::ranges::find(placing.picker()->options, drop.layer) != placing.picker()->options.end()) {
        placing.pickType(drop.layer);
    } else {
        placing.closePicker();
    }
    if (recordsStep(placing, [&] { placing.setRing(drop.row, drop.layer, drop.ring); })) return true;
    // The Ring did not take: leave no Ring-less line behind that this drop added.
    if (!hadLine) {
        // The row is looked up afresh, since the calls above may have changed it.
        const MacPersonRow* now = placing.row(drop.row);
        if (now) {
            auto line = now->line(drop.layer);
            if (line && !line->ring) placing.remove(drop.row, drop.layer);
        }
    }
    return false;
}

}  // namespace

bool apply(const MacMapDrop& drop, MacPlacing& placing) {
    if (drop.kind == MacMapDrop::Kind::none) return false;
    const MacPersonRow* found = placing.row(drop.row);
    if (!found) return false;
    const MacPersonRow& person = *found;
    switch (drop.kind) {
        case MacMapDrop::Kind::none:
            return false;
        case MacMapDrop::Kind::ring:
            if (!hasPlacedLine(person, drop.layer)) return false;
            return recordsStep(placing, [&] { placing.setRing(drop.row, drop.layer, drop.ring); });
        case MacMapDrop::Kind::move:
            // The line being moved must still be placed in the Type it was dragged from.
            if (!hasPlacedLine(person, drop.from)) return false;
            return placing.moveLine(drop.row, drop.from, drop.to(), drop.ring);
        case MacMapDrop::Kind::place:
            return place(drop, placing, person);
    }
    return false;
}

// Needs a placed line, as a Pull is set on a person's line in one Type.
bool apply(MacMapEdge edge, const MacMapFocus& focus, MacPlacing& placing) {
    if (focus.layer == Layer::providers) return false;
    const MacPersonRow* person = placing.row(focus.row);
    if (!person || !hasPlacedLine(*person, focus.layer)) return false;
    return recordsStep(placing, [&] { placing.setPull(focus.row, focus.layer, MacMapEdges::pull(edge)); });
}

}  // namespace plimsy::MacOrbitMap
