// The people grid's rows: the rows that pass the filter, in the chosen sort order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/date.h"
#include "people/model/placement.h"
#include "signals/grid/mac_grid_filter.h"
#include "signals/grid/mac_grid_keys.h"
#include "signals/grid/mac_grid_sort.h"

namespace plimsy {

struct MacPersonRow;

namespace MacOrbitGrid {

// The grid's Type order; community comes last.
inline constexpr std::array<Layer, 6> typeOrder{Layer::family,   Layer::friend_,   Layer::social,
                                                Layer::business, Layer::providers, Layer::community};
int typePosition(Layer layer);

// Up to three numbers compared in order, a shorter list before a longer one it begins.
struct RankedNumbers {
    std::array<std::int64_t, 3> values{};
    std::uint8_t size = 0;

    bool operator==(const RankedNumbers& other) const;
    bool operator<(const RankedNumbers& other) const;
};

// What a sort pass compares of a row where its leading number does not decide: the texts as
// their places among the rows' distinct texts.
struct Ranked {
    double when = 0;  // with `hasWhen`
    RankedNumbers numbers;
    std::uint32_t index = 0;  // the row's position in the list sorted
    std::uint32_t text = 0;   // with `hasText`: the place of the row's city key
    std::uint32_t name = 0;   // the place of the row's folded name
    std::uint32_t id = 0;     // the place of the row's id among those of the rows of its name
    bool placed = false;
    bool hasWhen = false;
    bool hasText = false;
};

// The rows that pass the filter, sorted. An empty zone id means the user's current zone.
std::vector<MacPersonRow> rows(const std::vector<MacPersonRow>& rows, const MacGridFilter& filter,
                               const MacGridSort& sort, Date now, const std::string& zoneId,
                               const MacLinkedInMarks& marks);
std::vector<MacPersonRow> sorted(const std::vector<MacPersonRow>& rows, const MacGridSort& sort,
                                 const std::string& zoneId);
// The same, as positions in `rows`: what the grid's list model needs without copying rows.
std::vector<std::size_t> shownIndexes(const std::vector<MacPersonRow>& rows, const MacGridFilter& filter,
                                      const MacGridSort& sort, Date now, const std::string& zoneId,
                                      const MacLinkedInMarks& marks);
// The same over keys made from `rows` (MacGridKeys::of), which a caller keeps while the rows
// stay as they are: a pass then reads the keys and seldom the rows.
std::vector<std::size_t> shownIndexes(const std::vector<MacPersonRow>& rows, const MacGridKeys& keys,
                                      const MacGridFilter& filter, const MacGridSort& sort, Date now,
                                      const std::string& zoneId, const MacLinkedInMarks& marks);
// How many rows the calling thread has passed through the filter and sort (shownIndexes).
std::uint64_t rowsPassedHere();

// "yyyy-mm-dd" (pieces between hyphens, month 1...12, day 1...31) as days since 1970-01-01,
// a day past the month's end running into the next month.
std::optional<std::int64_t> dayNumber(std::string_view day);

// "<total> people · <shown> shown".
std::string countLine(std::int64_t total, std::int64_t shown, const std::string& locale = {});

}  // namespace MacOrbitGrid

}  // namespace plimsy
