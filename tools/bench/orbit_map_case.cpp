/*
 * Times the orbit map's layout and its point queries on one set of joined rows, printing medians
 * over the given rounds. The layout left by the last timed build supplies the dots and answers the
 * hit, drop and marker queries, so the build has to come first. The cache and the growing crowd
 * sizes are then measured separately from the same rows.
 */
#include "tools/bench/orbit_map_case.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "people/base/crypto.h"
#include "signals/orbit-map/mac_orbit_map_layout.h"
#include "signals/orbit-map/mac_orbit_map_layout_cache.h"
#include "tools/bench/grid_case.h"

namespace plimsy::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time during the work cannot distort the result.
double millisecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts its own copy, leaving the caller's times in order. It needs at least one value, so rounds
// must be 1 or more. For 1, 2, 4, 9 the middle index is 2 and the result is (2 + 4) / 2 = 3.
double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Shared by the layout and the query points, so that the points cover the same area the map was
// built for.
constexpr double areaWidth = 1200;
constexpr double areaHeight = 800;

MacOrbitMapLayout layoutOf(const std::vector<MacPersonRow>& rows) {
    return MacOrbitMapLayout::build(rows, std::nullopt, std::nullopt, areaWidth, areaHeight);
}

}  // namespace

int orbitMap(const std::filesystem::path& sample, Date now, const std::filesystem::path& data, int rounds,
             unsigned long long seed) {
    const std::vector<MacPersonRow> rows = joinedSampleRows(sample, now, data, seed);
    std::printf("orbit map of %s in %.0f x %.0f, medians of %d rounds\n", sample.c_str(), areaWidth,
                areaHeight, rounds);

    MacOrbitMapLayout layout;
    std::vector<double> layoutTimes;
    for (int round = 0; round < rounds; ++round)
        layoutTimes.push_back(millisecondsOf([&] { layout = layoutOf(rows); }));
    // The hidden count is the placed lines less the dots; the dot count is made signed first, so
    // the subtraction is not done in unsigned arithmetic.
    std::printf("  rows %zu, unplaced %zu, dots %zu, overflow markers %zu (hiding %lld), smallest dot %.2f\n",
                rows.size(), layout.tray.size(), layout.dots.size(), layout.overflow.size(),
                static_cast<long long>(layout.placedLines() - static_cast<std::int64_t>(layout.dots.size())),
                layout.dot);
    std::printf("  layout        %8.3f ms (aim under 16 ms)\n", medianOf(layoutTimes));

    // Points on a grid over the whole area, so hits, misses and every cell are asked.
    std::vector<std::pair<double, double>> points;
    // Gives 22 values of y (5 to 782) and 30 of x (5 to 1194), so 660 points.
    for (double y = 5; y < areaHeight; y += 37) {
        for (double x = 5; x < areaWidth; x += 41) points.emplace_back(x, y);
    }
    // Adds points beside known dots, up to 2,000 in all: after the 660 grid points there is room
    // for 1,340.
    for (const MacMapDot& dot : layout.dots) {
        if (points.size() >= 2000) break;
        points.emplace_back(dot.x + 0.5, dot.y);
    }
    std::size_t hits = 0;
    std::vector<double> hitTimes, dropTimes;
    for (int round = 0; round < rounds; ++round) {
        hitTimes.push_back(millisecondsOf([&] {
                               // Reset in each round, so the printed count is that of one pass and
                               // not the sum of them.
                               hits = 0;
                               for (const auto& [x, y] : points) hits += layout.hit(x, y).has_value() ? 1 : 0;
                           }) /
                           static_cast<double>(points.size()));
        dropTimes.push_back(millisecondsOf([&] {
                                const MacMapCell from{Layer::friend_, Ring::second};
                                for (const auto& [x, y] : points) {
                                    // The volatile stores keep the results in use, so the
                                    // optimiser cannot discard the queries as having no effect.
                                    volatile auto kind = layout.drop("someone", from, x, y).kind;
                                    (void)kind;
                                    volatile bool marker = layout.overflowHit(x, y).has_value();
                                    (void)marker;
                                }
                            }) /
                            static_cast<double>(points.size()));
    }
    std::printf("  hit test      %8.4f ms per point (%zu points, %zu on a dot; aim under 0.1 ms)\n",
                medianOf(hitTimes), points.size(), hits);
    std::printf("  drop + marker %8.4f ms per point\n", medianOf(dropTimes));

    MacOrbitMapLayoutCache cache;
    const std::string token = newUuidString();
    // Left untimed, as this first call finds the cache new. The timed calls repeat the same rows,
    // token and area, and so measure a repeated request.
    cache.layout(rows, token, std::nullopt, std::nullopt, areaWidth, areaHeight);
    std::vector<double> cachedTimes;
    for (int round = 0; round < rounds; ++round)
        cachedTimes.push_back(millisecondsOf(
            [&] { cache.layout(rows, token, std::nullopt, std::nullopt, areaWidth, areaHeight); }));
    std::printf("  cached layout %8.4f ms (builds %lld)\n", medianOf(cachedTimes),
                static_cast<long long>(cache.builds()));

    // The dots are what the layout spends its time on, and a crowded map shows no more of them:
    // so the time per dot as well as per person.
    std::vector<double> perPerson, perDot;
    for (std::size_t count : {std::size_t{1000}, std::size_t{2000}, std::size_t{5000}, std::size_t{10000}}) {
        // Prepared outside the timed call, so that choosing the rows does not count towards the
        // layout.
        const std::vector<MacPersonRow> some = rowsOf(rows, count);
        MacOrbitMapLayout sized;
        std::vector<double> times;
        for (int round = 0; round < rounds; ++round)
            times.push_back(millisecondsOf([&] { sized = layoutOf(some); }));
        perPerson.push_back(medianOf(times) / static_cast<double>(count));
        // The floor of 1 avoids dividing by zero when a layout has no dots.
        perDot.push_back(medianOf(times) / static_cast<double>(std::max<std::size_t>(1, sized.dots.size())));
        // Times are kept in milliseconds and shown in microseconds: 10 ms for 5,000 people is
        // 0.002 ms, printed as 2.000 us.
        std::printf("  %5zu people %7.3f ms  %6.3f us per person, %6.3f us per dot (%zu dots)\n", count,
                    medianOf(times), perPerson.back() * 1000, perDot.back() * 1000, sized.dots.size());
    }
    // A ratio of 1 means the time grows in step with the crowd; 2 us at one size and 3 us at
    // another give 1.50.
    std::printf("  per person, largest/smallest %.2f (aim within 1.5)\n",
                *std::max_element(perPerson.begin(), perPerson.end()) /
                    *std::min_element(perPerson.begin(), perPerson.end()));
    std::printf("  per dot, largest/smallest %.2f\n", *std::max_element(perDot.begin(), perDot.end()) /
                                                          *std::min_element(perDot.begin(), perDot.end()));
    // The aims are printed for the reader and not enforced: a slow run returns 0 as well.
    return 0;
}

}  // namespace plimsy::bench
