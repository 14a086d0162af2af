#include "signals/orbit-map/mac_orbit_map_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "signals/cards/mac_person_row.h"
#include "signals/orbit-map/mac_map_marker_places.h"

namespace plimsy {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180;
constexpr std::size_t ringCount = 5;
constexpr std::size_t sectorCount = 6;
// A sector's dot area spans twice the half angle.
constexpr double sectorSpan = 2 * MacOrbitMapLayout::sectorHalfDegrees * degree;

std::size_t sectorOf(Layer layer) {
    auto found = std::ranges::find(MacOrbitMapLayout::sectors, layer);
    return static_cast<std::size_t>(found - MacOrbitMapLayout::sectors.begin());
}

// One person's line in a cell.
struct Entry {
    const MacPersonRow* row;
    const MacLine* line;
};

struct Cell {
    std::vector<Entry> entries;
};

// The tracks of a cell at one dot size: their radii, lane cuts and capacities.
struct Tracks {
    double pitch = 0;
    std::vector<double> radius;
    std::vector<double> cut;
    std::vector<std::int64_t> holds;
    std::int64_t total = 0;
};

class TrackMaker {
public:
    TrackMaker(const MacOrbitMapMetrics& metrics, const std::vector<double>& edges)
        : m_(metrics), edges_(edges) {}

    // Fills `tracks` for the cell of the Type in ring i at dot size s (reusing its storage).
    void make(Layer layer, std::size_t i, double s, Tracks& tracks) const {
        tracks.radius.clear();
        tracks.cut.clear();
        tracks.holds.clear();
        tracks.total = 0;
        tracks.pitch = s + m_.gap;
        const double pitch = tracks.pitch;
        const double band = edges_[i + 1] - edges_[i];
        if (!(pitch > 0) || pitch > band) return;
        const auto n = static_cast<std::size_t>(std::floor(band / pitch));
        for (std::size_t k = 0; k < n; ++k) {
            const double r = edges_[i] + (band - static_cast<double>(n) * pitch) / 2 + pitch / 2 +
                             static_cast<double>(k) * pitch;
            const double arc = r * sectorSpan;
            const double cut = laneCutOf(layer, r, s);
            const auto holds = static_cast<std::int64_t>(std::max(0.0, std::floor((arc - cut) / pitch)));
            tracks.radius.push_back(r);
            tracks.cut.push_back(cut);
            tracks.holds.push_back(holds);
            tracks.total += holds;
        }
    }

    // The capacity alone, without keeping the tracks, stopping once `enough` is reached.
    std::int64_t capacity(Layer layer, std::size_t i, double s, std::int64_t enough) const {
        const double pitch = s + m_.gap;
        const double band = edges_[i + 1] - edges_[i];
        if (!(pitch > 0) || pitch > band) return 0;
        const auto n = static_cast<std::size_t>(std::floor(band / pitch));
        std::int64_t total = 0;
        for (std::size_t k = 0; k < n && total < enough; ++k) {
            const double r = edges_[i] + (band - static_cast<double>(n) * pitch) / 2 + pitch / 2 +
                             static_cast<double>(k) * pitch;
            const double cut = laneCutOf(layer, r, s);
            total += static_cast<std::int64_t>(std::max(0.0, std::floor((r * sectorSpan - cut) / pitch)));
        }
        return total;
    }

private:
    // The arc a track of radius r gives up at the Type's lane end for dots of size s: the lane's,
    // and as much as keeps each dot clear of every ring label's drawn box, which at the larger
    // text sizes is wider than the lane and reaches down over the tracks below it.
    double laneCutOf(Layer layer, double r, double s) const {
        if (MacOrbitMapLayout::laneEnd(layer) == MacOrbitMapLayout::LaneEnd::none) return 0;
        double cut = MacOrbitMapLayout::laneCut(m_.labelLane, r, sectorSpan);
        const double halfWidth = std::max(m_.labelLane, m_.ringLabelWidth) / 2;
        const double halfHeight = std::max(m_.ringLabelInset, m_.ringLabelHeight / 2);
        for (std::size_t i = 0; i + 1 < edges_.size(); ++i) {
            const double label = edges_[i + 1] - std::min((edges_[i + 1] - edges_[i]) / 2, m_.ringLabelInset);
            cut = std::max(cut, clearOfLabel(r, s, label, halfWidth, halfHeight));
        }
        return cut;
    }

    // The arc, from the sector's lane end, that a track of radius r gives up so that no dot of
    // size s on it meets the box of a ring label centred `label` above the centre: the dots' box
    // grown by half a dot, met from the lane (the vertical through the centre, `laneGap` before
    // the sector's end) until the track leaves it sideways or below it.
    double clearOfLabel(double r, double s, double label, double halfWidth, double halfHeight) const {
        constexpr double laneGap = pi / 30;  // between the vertical and the sector's end
        const double across = halfWidth + s / 2;
        const double low = label - halfHeight - s / 2;
        const double high = label + halfHeight + s / 2;
        if (!(r > 0) || low >= r) return 0;  // the track passes under the box
        // Angles from the vertical: the track is within the grown box's width up to `sideways`,
        // above its foot up to `below`, and under its top from `from`.
        const double sideways = across >= r ? pi / 2 : std::asin(across / r);
        const double below = low <= 0 ? pi / 2 : std::acos(low / r);
        const double from = high >= r ? 0 : std::acos(high / r);
        const double last = std::min(sideways, below);
        if (last <= from || last <= laneGap) return 0;
        // A track's first dot stands half a pitch past its cut.
        return std::max(0.0, r * (last - laneGap) - (s + m_.gap) / 2);
    }

    const MacOrbitMapMetrics& m_;
    const std::vector<double>& edges_;
};

using Cells = std::array<std::array<Cell, ringCount>, sectorCount>;  // [sector][ring]

// The one dot size of ring i: face when every non-empty cell of the ring holds its people,
// else the largest size a 14-step halving finds, never below minDot.
double ringSize(const Cells& cells, std::size_t i, const TrackMaker& maker, const MacOrbitMapMetrics& m) {
    auto fits = [&](double s) {
        for (std::size_t sector = 0; sector < sectorCount; ++sector) {
            const auto count = static_cast<std::int64_t>(cells[sector][i].entries.size());
            if (count == 0) continue;
            if (maker.capacity(MacOrbitMapLayout::sectors[sector], i, s, count) < count) return false;
        }
        return true;
    };
    if (fits(m.face)) return m.face;
    double lo = m.initialsFrom;
    double hi = m.face;
    if (!fits(m.initialsFrom)) {
        lo = m.minDot;
        hi = m.initialsFrom;
    }
    for (int halving = 0; halving < 14; ++halving) {
        const double mid = (lo + hi) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo;
}

// How many dots each track shows: `shown` shared by largest remainders of the tracks' quotas.
std::vector<std::int64_t> share(const Tracks& tracks, std::int64_t shown) {
    const std::size_t n = tracks.holds.size();
    std::vector<std::int64_t> given(n, 0);
    std::vector<double> remainder(n, 0);
    std::int64_t rest = shown;
    for (std::size_t k = 0; k < n; ++k) {
        const double quota = static_cast<double>(tracks.holds[k]) * static_cast<double>(shown) /
                             static_cast<double>(tracks.total);
        given[k] = static_cast<std::int64_t>(std::floor(quota));
        remainder[k] = quota - static_cast<double>(given[k]);
        rest -= given[k];
    }
    std::vector<std::size_t> order(n);
    for (std::size_t k = 0; k < n; ++k) order[k] = k;
    std::ranges::stable_sort(order,
                             [&](std::size_t a, std::size_t b) { return remainder[a] > remainder[b]; });
    for (std::size_t step = 0; step < 2 * n && rest > 0; ++step) {
        const std::size_t k = order[step % n];
        if (given[k] < tracks.holds[k]) {
            ++given[k];
            --rest;
        }
    }
    return given;
}

double fractionalPart(double value) {
    return value - std::floor(value);
}

}  // namespace

std::string MacMapDot::id() const {
    return row + "|" + std::string(rawValue(layer));
}

MacOrbitMapLayout MacOrbitMapLayout::build(const std::vector<MacPersonRow>& rows, std::optional<Layer> type,
                                           std::optional<Ring> ringFilter, double width, double height,
                                           const MacOrbitMapMetrics& metrics) {
    std::vector<const MacPersonRow*> held;
    held.reserve(rows.size());
    for (const MacPersonRow& row : rows) held.push_back(&row);
    return buildOver(held, type, ringFilter, width, height, metrics);
}

MacOrbitMapLayout MacOrbitMapLayout::buildOver(const std::vector<const MacPersonRow*>& rows,
                                               std::optional<Layer> type, std::optional<Ring> ringFilter,
                                               double width, double height,
                                               const MacOrbitMapMetrics& metrics) {
    const MacOrbitMapMetrics& m = metrics;
    MacOrbitMapLayout layout;
    layout.width = width;
    layout.height = height;
    layout.metrics = metrics;

    // 1. Centre and drawing radius: right of the tray, above the foot strip.
    const double halfWidth = std::max(0.0, (width - m.tray) / 2);
    layout.cx = m.tray + halfWidth;
    layout.cy = std::max(0.0, (height - m.foot) / 2);
    const double radius =
        std::max(std::min(layout.cy - m.rim, halfWidth - std::max(m.rim, m.side)), m.you + 5 * m.minDot);

    // 2. Ring edges.
    const double inner = m.you + 2 * m.gap;
    layout.edges.reserve(ringCount + 1);
    layout.edges.push_back(inner);
    for (double b : bandOuter)
        layout.edges.push_back(inner + (b - bandStart) / (1 - bandStart) * (radius - inner));
    const std::vector<double>& edges = layout.edges;

    // 3. Cells and tray.
    Cells cells;
    for (const MacPersonRow* held : rows) {
        const MacPersonRow& row = *held;
        if (row.isUnplaced()) {
            layout.tray.push_back(row.id);
            continue;
        }
        for (const MacLine& line : row.lines) {
            if (!line.ring) continue;
            if (type && line.layer != *type) continue;
            if (ringFilter && *line.ring != *ringFilter) continue;
            cells[sectorOf(line.layer)][static_cast<std::size_t>(*line.ring)].entries.push_back(
                {&row, &line});
        }
    }

    std::size_t entryCount = 0;
    for (const auto& sector : cells) {
        for (const Cell& cell : sector) entryCount += cell.entries.size();
    }
    layout.dots.reserve(entryCount);

    // 5 and 6. One dot size per ring; `dot` is the smallest size in use.
    const TrackMaker maker(m, edges);
    std::array<double, ringCount> sizes{};
    sizes.fill(m.face);
    std::optional<double> smallest;
    for (std::size_t i = 0; i < ringCount; ++i) {
        bool used = false;
        for (std::size_t sector = 0; sector < sectorCount; ++sector)
            used = used || !cells[sector][i].entries.empty();
        if (!used) continue;
        sizes[i] = ringSize(cells, i, maker, m);
        smallest = smallest ? std::min(*smallest, sizes[i]) : sizes[i];
    }
    layout.dot = smallest.value_or(m.face);

    // 7. Ring labels, a column straight above the centre, each just inside the top of its band.
    for (std::size_t i = 0; i < ringCount; ++i) {
        const double y = layout.cy - edges[i + 1] + std::min((edges[i + 1] - edges[i]) / 2, m.ringLabelInset);
        layout.ringLabels.push_back({allRings[i], layout.cx, y, 0});
    }

    // 8 and 9. Dots and overflow markers, cell by cell.
    Tracks tracks;
    std::vector<MacMapMarkerWish> markers;
    for (std::size_t sector = 0; sector < sectorCount; ++sector) {
        const Layer layer = sectors[sector];
        const double centre = angle(layer);
        const double start = centre - sectorHalfDegrees * degree;
        const double end = centre + sectorHalfDegrees * degree;
        const bool lettersOffset = laneEnd(layer) == LaneEnd::start;
        for (std::size_t i = 0; i < ringCount; ++i) {
            const std::vector<Entry>& entries = cells[sector][i].entries;
            if (entries.empty()) continue;
            const double s = sizes[i];
            maker.make(layer, i, s, tracks);
            const auto count = static_cast<std::int64_t>(entries.size());
            std::int64_t placed = 0;
            if (tracks.total >= 1) {
                const std::int64_t shown = std::min(tracks.total, count);
                const std::vector<std::int64_t> given = share(tracks, shown);
                const auto key = static_cast<double>(10 * sector + i);
                const double pitch = tracks.pitch;
                for (std::size_t k = 0; k < given.size(); ++k) {
                    const std::int64_t a = given[k];
                    if (a <= 0) continue;
                    const double r = tracks.radius[k];
                    const double cut = tracks.cut[k];
                    const double usable = r * sectorSpan - cut;
                    const double offset = lettersOffset ? cut : 0;
                    const bool phased = a <= 3 && static_cast<double>(a) <= std::floor(usable / pitch) - 1;
                    const double phase =
                        fractionalPart((3.0 * static_cast<double>(k) + 7.0 * key) * 0.61803398875 + 0.5);
                    const double step =
                        phased ? (usable - pitch) / static_cast<double>(a) : usable / static_cast<double>(a);
                    for (std::int64_t j = 0; j < a; ++j) {
                        const double t = phased ? (static_cast<double>(j) + phase) * step + pitch / 2
                                                : (static_cast<double>(j) + 0.5) * step;
                        const double theta = start + (t + offset) / r;
                        const Entry& entry = entries[static_cast<std::size_t>(placed)];
                        layout.dots.push_back({entry.row->id, layer, allRings[i], entry.line->pull,
                                               layout.cx + r * std::cos(theta),
                                               layout.cy + r * std::sin(theta), initials(entry.row->name),
                                               entry.row->details.photo.has_value(), s});
                        ++placed;
                    }
                }
            }
            if (placed >= count) continue;

            // The marker sits at the clockwise end of the dot area (Community: the other end,
            // since its clockwise end touches the ring-label lane), clear of ring labels and of
            // the markers before it.
            MacMapMarkerWish wish;
            wish.marker.layer = layer;
            wish.marker.ring = allRings[i];
            wish.marker.hidden = count - placed;
            wish.radius = (edges[i] + edges[i + 1]) / 2;
            wish.start = start;
            wish.end = end;
            wish.fromStart = layer == Layer::community;
            markers.push_back(std::move(wish));
        }
    }
    // 10. Type labels half a rim outside the outer ring, laid before the markers keep clear of them.
    const double labelRadius = radius + m.rim / 2;
    for (Layer layer : sectors) {
        const double theta = angle(layer);
        const double c = std::cos(theta);
        const int side = std::abs(c) < 0.3 ? 0 : (c > 0 ? 1 : -1);
        layout.typeLabels.push_back(
            {layer, layout.cx + labelRadius * c, layout.cy + labelRadius * std::sin(theta), side});
    }
    layout.overflow = placeMarkers(std::move(markers), layout);
    return layout;
}

double MacOrbitMapLayout::angle(Layer layer) {
    return angleDegrees(layer) * degree;
}

double MacOrbitMapLayout::angleDegrees(Layer layer) {
    const std::size_t position = sectorOf(layer);
    if (position >= sectorCount) return -60;
    return static_cast<double>(position) * 60 - 60;
}

std::array<double, 6> MacOrbitMapLayout::spokes() {
    std::array<double, 6> result{};
    for (std::size_t sector = 0; sector < sectorCount; ++sector)
        result[sector] = angle(sectors[sector]) + 30 * degree;
    return result;
}

double MacOrbitMapLayout::apart(double a, double b) {
    double difference = std::fmod(a - b, 2 * pi);
    if (difference < 0) difference += 2 * pi;
    if (difference > pi) difference = 2 * pi - difference;
    return difference;
}

MacOrbitMapLayout::LaneEnd MacOrbitMapLayout::laneEnd(Layer layer) {
    if (layer == Layer::family) return LaneEnd::start;
    if (layer == Layer::community) return LaneEnd::end;
    return LaneEnd::none;
}

double MacOrbitMapLayout::laneCut(double w, double r, double arc) {
    if (!(w > 0)) return 0;
    return std::min(std::max(0.0, w / 2 - r * pi / 30), arc * r / 3);
}

double MacOrbitMapLayout::initialsSize(double dotSize) {
    return std::max(initialsShare * dotSize, initialsFloor);
}

bool MacOrbitMapLayout::twoLettersFit(double fontSize, double dotSize) {
    return 0.92 * dotSize >= 1.9 * fontSize;
}

std::int64_t MacOrbitMapLayout::placedLines() const {
    auto lines = static_cast<std::int64_t>(dots.size());
    for (const MacMapOverflow& marker : overflow) lines += marker.hidden;
    return lines;
}

double MacOrbitMapLayout::distance(double x, double y) const {
    return std::hypot(x - cx, y - cy);
}

MacMapBox MacOrbitMapLayout::ringLabelBox(const MacMapLabel<Ring>& label) const {
    const double halfWidth = std::max(metrics.labelLane, metrics.ringLabelWidth) / 2;
    const double halfHeight = std::max(metrics.ringLabelInset, metrics.ringLabelHeight / 2);
    return {label.x - halfWidth, label.x + halfWidth, label.y - halfHeight, label.y + halfHeight};
}

MacMapBox MacOrbitMapLayout::box(const MacMapLabel<Layer>& label, double labelHeight) const {
    const double midX = label.x + label.side * metrics.typeLabel / 2;
    return {midX - metrics.typeLabel / 2, midX + metrics.typeLabel / 2, label.y - labelHeight / 2,
            label.y + labelHeight / 2};
}

bool MacOrbitMapLayout::badgeCovers(const MacMapLabel<Ring>& label, double x, double y) const {
    return badgeCovers(label, x, y, metrics.face);
}

bool MacOrbitMapLayout::badgeCovers(const MacMapLabel<Ring>& label, double x, double y,
                                    double diameter) const {
    const MacMapBox b = ringLabelBox(label);
    // The nearest point of the box (a box of negative size collapses to its lower corner).
    const double dx = x - std::max(b.minX, std::min(x, b.maxX));
    const double dy = y - std::max(b.minY, std::min(y, b.maxY));
    const double reach = diameter / 2;
    return reach * reach > dx * dx + dy * dy;
}

}  // namespace plimsy
