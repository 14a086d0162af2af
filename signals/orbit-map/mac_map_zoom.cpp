/*
 * Converts points between map and screen, and returns new zoom values for a zoom or a pan. Both
 * changes pass their offsets through the same clamp, which depends on the new scale.
 */
#include "signals/orbit-map/mac_map_zoom.h"

#include <algorithm>
#include <cmath>

namespace plimsy {

namespace {

// An offset kept within [size·(1 − scale), 0], so no empty margin shows.
double clampOffset(double offset, double size, double scale) {
    // For size 800 at scale 1.25 the range is -200 to 0. The min keeps the lower bound from
    // exceeding 0, which std::clamp requires.
    return std::clamp(offset, std::min(0.0, size * (1 - scale)), 0.0);
}

}  // namespace

bool MacMapZoom::isFit() const {
    return scale <= 1.000000001 && std::abs(x) < 1e-9 && std::abs(y) < 1e-9;
}

MacMapPoint MacMapZoom::toMap(double px, double py) const {
    return {(px - x) / scale, (py - y) / scale};
}

MacMapPoint MacMapZoom::toScreen(double mx, double my) const {
    return {mx * scale + x, my * scale + y};
}

MacMapZoom MacMapZoom::zoomed(double factor, double ax, double ay, double viewWidth,
                              double viewHeight) const {
    const double next = std::min(std::max(scale * factor, 1.0), most);
    // (ax - x) / scale is the map point under the anchor; using the limited `next`, not the raw
    // factor, keeps it there at the largest scale.
    const double nextX = ax - (ax - x) / scale * next;
    const double nextY = ay - (ay - y) / scale * next;
    return {next, clampOffset(nextX, viewWidth, next), clampOffset(nextY, viewHeight, next)};
}

MacMapZoom MacMapZoom::panned(double dx, double dy, double viewWidth, double viewHeight) const {
    return {scale, clampOffset(x + dx, viewWidth, scale), clampOffset(y + dy, viewHeight, scale)};
}

}  // namespace plimsy
