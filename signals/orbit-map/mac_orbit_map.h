// Carrying out what the user did on the orbit map through the page's placing state: a drop,
// and a click on an edge of the focused dot. The placing state records undo steps and toasts.
// GUI thread only, like the placing state.
#pragma once

#include "signals/orbit-map/mac_map_drop.h"
#include "signals/orbit-map/mac_map_edge.h"
#include "signals/orbit-map/mac_map_focus.h"

namespace plimsy {

class MacPlacing;

namespace MacOrbitMap {

// True when the drop changed a placement. A person placed from the tray into a Type whose Ring
// did not take keeps no Ring-less line the drop added; one that was there before stays.
bool apply(const MacMapDrop& drop, MacPlacing& placing);
// True when the focused person's Pull changed; Providers have no Pull.
bool apply(MacMapEdge edge, const MacMapFocus& focus, MacPlacing& placing);

}  // namespace MacOrbitMap

}  // namespace plimsy
