#include "signals/orbit-map/mac_map_marker_places.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <tuple>

#include "signals/orbit-map/mac_map_count_markers.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"

namespace plimsy {

namespace {

class Placer {
public:
    explicit Placer(const MacOrbitMapLayout& layout) : layout_(layout) {}

    double sizeOf(const MacMapOverflow& marker) const {
        return MacMapCountMarkers::diameter(MacOrbitMapCopy::overflow(marker.hidden), layout_.metrics.count,
                                            layout_.metrics.face);
    }

    // The marker at its first free place: clear of the markers placed before it, of the centre
    // disc and of the ring and Type labels, on its ring's middle line or, failing that, on the
    // middle line of a ring further out in its Type (a joined marker: then anywhere on those
    // lines); none when there is no such place.
    std::optional<MacMapOverflow> place(const MacMapMarkerWish& wish,
                                        const std::vector<MacMapOverflow>& placed) const {
        MacMapOverflow marker = wish.marker;
        marker.size = sizeOf(marker);
        // A circle's edge is stroked: one that only touches another thing reads as drawn over it.
        const double apart = layout_.metrics.gap;
        const auto free = [&](const MacMapOverflow& one) {
            return std::hypot(one.x - layout_.cx, one.y - layout_.cy) >=
                       layout_.metrics.you + one.size / 2 + apart &&
                   std::ranges::none_of(placed,
                                        [&](const MacMapOverflow& other) { return meet(one, other); }) &&
                   std::ranges::none_of(layout_.ringLabels,
                                        [&](const auto& label) {
                                            return layout_.badgeCovers(label, one.x, one.y,
                                                                       one.size + 2 * apart);
                                        }) &&
                   std::ranges::none_of(layout_.typeLabels,
                                        [&](const auto& label) { return meetsTypeLabel(label, one); });
        };
        std::vector<double> lines{wish.radius};
        for (std::size_t i = 0; i + 1 < layout_.edges.size(); ++i) {
            const double middle = (layout_.edges[i] + layout_.edges[i + 1]) / 2;
            if (middle > wish.radius + 1e-9) lines.push_back(middle);
        }
        for (const double radius : lines) {
            const double along = std::max(1.0, radius);
            const auto at = [&](double angle) {
                marker.x = layout_.cx + radius * std::cos(angle);
                marker.y = layout_.cy + radius * std::sin(angle);
                return marker;
            };
            // At the free end, then from that end across the dot area.
            const double first = wish.fromStart ? wish.start + (marker.size / 2) / along
                                                : wish.end - (marker.size / 2) / along;
            if (const MacMapOverflow one = at(first); free(one)) return one;
            const double step = (marker.size / 4) / along;
            for (double a = wish.fromStart ? wish.start : wish.end;
                 a >= wish.start - 1e-12 && a <= wish.end + 1e-12; a += wish.fromStart ? step : -step)
                if (const MacMapOverflow one = at(a); free(one)) return one;
        }
        // A joined marker, standing for cells of more than one place, may stand anywhere on those
        // lines, on from its free end around the map, and last outside the outer ring, within the
        // map's area (a map too small for it inside: beside the Type names or in the foot strip).
        if (wish.marker.also.empty()) return std::nullopt;
        const double outside = layout_.edges.empty() ? 0 : layout_.edges.back() + apart + marker.size / 2;
        const auto inArea = [&](const MacMapOverflow& one) {
            return one.x - one.size / 2 >= 0 && one.y - one.size / 2 >= 0 &&
                   one.x + one.size / 2 <= layout_.width && one.y + one.size / 2 <= layout_.height;
        };
        const std::size_t inside = lines.size();
        for (double radius = outside; radius - marker.size / 2 < std::max(layout_.width, layout_.height);
             radius += marker.size / 4)
            lines.push_back(radius);
        for (std::size_t line = 0; line < lines.size(); ++line) {
            const double radius = lines[line];
            const double along = std::max(1.0, radius);
            const double step = (marker.size / 4) / along;
            const double from = wish.fromStart ? wish.start : wish.end;
            for (double turned = 0; turned < 2 * std::numbers::pi; turned += step) {
                const double angle = wish.fromStart ? from - turned : from + turned;
                marker.x = layout_.cx + radius * std::cos(angle);
                marker.y = layout_.cy + radius * std::sin(angle);
                if (free(marker) && (line < inside || inArea(marker))) return marker;
            }
        }
        return std::nullopt;
    }

    MacMapOverflow atFreeEnd(const MacMapMarkerWish& wish) const {
        MacMapOverflow marker = wish.marker;
        marker.size = sizeOf(marker);
        const double along = std::max(1.0, wish.radius);
        const double first =
            wish.fromStart ? wish.start + (marker.size / 2) / along : wish.end - (marker.size / 2) / along;
        marker.x = layout_.cx + wish.radius * std::cos(first);
        marker.y = layout_.cy + wish.radius * std::sin(first);
        return marker;
    }

    // The placed marker the wish joins: of those it would lie on at its free end, the nearest of
    // its own Type, else the nearest.
    std::size_t joined(const MacMapMarkerWish& wish, const std::vector<MacMapOverflow>& placed) const {
        const MacMapOverflow marker = atFreeEnd(wish);
        std::size_t best = 0;
        auto rank = std::make_tuple(true, true, std::numeric_limits<double>::infinity());
        for (std::size_t at = 0; at < placed.size(); ++at) {
            const MacMapOverflow& other = placed[at];
            const auto candidate = std::make_tuple(!meet(marker, other), other.layer != marker.layer,
                                                   std::hypot(other.x - marker.x, other.y - marker.y));
            if (candidate < rank) {
                rank = candidate;
                best = at;
            }
        }
        return best;
    }

private:
    // Whether the marker's circle comes within the dots' gap of the Type label's drawn box.
    bool meetsTypeLabel(const MacMapLabel<Layer>& label, const MacMapOverflow& marker) const {
        if (!(layout_.metrics.typeLabelHeight > 0)) return false;
        const MacMapBox b = layout_.box(label, layout_.metrics.typeLabelHeight);
        const double dx = marker.x - std::clamp(marker.x, b.minX, b.maxX);
        const double dy = marker.y - std::clamp(marker.y, b.minY, b.maxY);
        const double reach = marker.size / 2 + layout_.metrics.gap;
        return dx * dx + dy * dy < reach * reach;
    }

    // Whether two markers' circles come within the dots' gap of each other: their stroked edges
    // would touch, and read as one circle drawn over the other.
    bool meet(const MacMapOverflow& one, const MacMapOverflow& other) const {
        return std::hypot(one.x - other.x, one.y - other.y) <
               (one.size + other.size) / 2 + layout_.metrics.gap;
    }

    const MacOrbitMapLayout& layout_;
};

}  // namespace

std::vector<MacMapOverflow> placeMarkers(std::vector<MacMapMarkerWish> wishes,
                                         const MacOrbitMapLayout& layout) {
    const Placer placer(layout);
    std::vector<MacMapOverflow> placed;
    // Each join leaves one wish fewer, so this ends, at the latest with one marker.
    for (;;) {
        placed.clear();
        std::optional<std::size_t> unplaced;
        for (std::size_t at = 0; at < wishes.size() && !unplaced; ++at) {
            if (auto marker = placer.place(wishes[at], placed))
                placed.push_back(std::move(*marker));
            else
                unplaced = at;
        }
        if (!unplaced) return placed;
        // No room even for one marker: it stands at its free end all the same.
        if (wishes.size() == 1) return {placer.atFreeEnd(wishes.front())};
        const MacMapMarkerWish wish = wishes[*unplaced];
        // The first wish with no room joins one of those after it, as they stand at their free
        // ends; a later one, one of the markers placed before it.
        std::size_t target = 0;
        if (placed.empty()) {
            std::vector<MacMapOverflow> after;
            for (std::size_t at = 1; at < wishes.size(); ++at) after.push_back(placer.atFreeEnd(wishes[at]));
            target = 1 + placer.joined(wish, after);
        } else {
            target = placer.joined(wish, placed);
        }
        MacMapOverflow& into = wishes[target].marker;
        into.hidden += wish.marker.hidden;
        into.also.push_back(wish.marker.cell());
        into.also.insert(into.also.end(), wish.marker.also.begin(), wish.marker.also.end());
        wishes.erase(wishes.begin() + static_cast<std::ptrdiff_t>(*unplaced));
    }
}

}  // namespace plimsy
