#include "signals/orbit-map/mac_map_count_markers.h"

#include <algorithm>
#include <cmath>

namespace plimsy::MacMapCountMarkers {

namespace {

// Characters, not bytes: a group separator may take several bytes of UTF-8.
double charactersIn(std::string_view words) {
    double characters = 0;
    for (const char byte : words)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++characters;
    return characters;
}

}  // namespace

double diameter(std::string_view words, const MacMapCountType& type, double face) {
    const double across = std::hypot(charactersIn(words) * type.widest, type.height);
    return std::max(face, across + 2 * air);
}

}  // namespace plimsy::MacMapCountMarkers
