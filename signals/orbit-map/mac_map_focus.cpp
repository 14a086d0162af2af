/*
 * Turns a finished drop into the next focus and card, both for the dropped row.
 */
#include "signals/orbit-map/mac_map_focus.h"

namespace plimsy {

MacMapFocus::AfterDrop MacMapFocus::after(const MacMapDrop& drop, bool took) {
    if (!took || drop.kind == MacMapDrop::Kind::none) return {};
    return {MacMapFocus{drop.row, drop.to()}, drop.row};
}

}  // namespace plimsy
