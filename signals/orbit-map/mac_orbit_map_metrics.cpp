/*
 * Supplies one shared set of default lengths and adjusted copies of a set.
 */
#include "signals/orbit-map/mac_orbit_map_metrics.h"

#include <algorithm>

namespace plimsy {

const MacOrbitMapMetrics& MacOrbitMapMetrics::standard() {
    static const MacOrbitMapMetrics metrics;
    return metrics;
}

MacOrbitMapMetrics MacOrbitMapMetrics::with(std::optional<double> trayWidth,
                                            std::optional<double> sideMargin) const {
    MacOrbitMapMetrics copy = *this;
    if (trayWidth) copy.tray = *trayWidth;
    // With a side of 80, a margin of 60 leaves 80 and one of 100 gives 100.
    if (sideMargin) copy.side = std::max(copy.side, *sideMargin);
    return copy;
}

}  // namespace plimsy
