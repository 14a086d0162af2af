// What the people grid's filter and sort read of each row, made once for a list of rows and
// kept while the rows stay as they are.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace plimsy {

struct MacPersonRow;

// The rows' keys side by side, a few dozen bytes a row, with the rows' search texts in one block
// and their distinct tags, cities and companies folded once. A filter or sort pass over thousands
// of rows reads these dense arrays in order instead of each row's record and texts, which once
// the rows outgrow the processor's caches are each a wait for memory. The texts are compared
// once, when the keys are made: a pass compares places among them as numbers.
//
// The keys describe the rows they were made from, position by position: make them again after
// any change to those rows, or, when only the rows' lines changed, read the lines again
// (`relined`). Plain value; any thread may use it.
struct MacGridKeys {
    // What the filter reads of one row.
    struct FilterKeys {
        std::uint32_t searchAt = 0;  // the row's search key: `searches`, from here, `searchSize` bytes
        std::uint32_t searchSize = 0;
        std::uint32_t tagsAt = 0;  // the row's tags: `tags`, from here, `tagCount` of them
        std::uint32_t tagCount = 0;
        std::uint32_t city = 0;     // the row's city key's place in `cityKeys`
        std::uint32_t company = 0;  // the row's company's place in `companyKeys`
        bool needsPlacing = false;
    };

    // What the sort reads of one row (all but the sort by last contact day and counts, which
    // depends on the time zone of the pass and reads the rows).
    struct SortKeys {
        std::uint32_t name = 0;   // the folded name's place among the rows' distinct names
        std::uint32_t id = 0;     // the id's place among the distinct ids of the rows of this name
        std::uint32_t city = 0;   // as in FilterKeys
        std::uint32_t last = 0;   // with `hasLast`: the last contact's place among the rows' distinct ones
        std::uint32_t added = 0;  // with `hasAdded`: the same for the time added
        double lastWhen = 0;      // with `hasLast`: the last contact (seconds since 1970)
        double addedWhen = 0;     // with `hasAdded`
        // For the sorts by ring and Type, Type and ring, and pull, Type and ring: the count of
        // numbers of the row's first placed line in that order, then the numbers.
        std::array<std::array<std::uint8_t, 4>, 3> placements{};
        bool placed = false;  // some line has a ring
        bool hasLast = false;
        bool hasAdded = false;
    };

    std::vector<FilterKeys> filter;  // one per row
    std::vector<SortKeys> sort;      // one per row
    std::string searches;
    std::vector<std::uint32_t> tags;       // places in `tagKeys`
    std::vector<std::string> tagKeys;      // the distinct fold keys of the rows' tags
    std::vector<std::string> cityKeys;     // the distinct city keys of the rows, ascending
    std::vector<std::string> companyKeys;  // the distinct fold keys of the rows' companies
    std::uint32_t lastName = 0;            // the largest `name`, and so on
    std::uint32_t lastId = 0;
    std::uint32_t lastCity = 0;
    std::uint32_t lastLast = 0;
    std::uint32_t lastAdded = 0;

    std::size_t size() const { return filter.size(); }

    static MacGridKeys of(std::span<const MacPersonRow> rows);
    // Reads again what the keys take from each row's lines (whether it needs placing, whether and
    // where it is placed), for rows that are the same as when the keys were made but for their
    // lines. The rest (texts, times) is kept. The rows must be as many as the keys.
    void relined(std::span<const MacPersonRow> rows);
    // The same for the rows at `positions` alone, the only ones whose lines changed.
    void relined(std::span<const MacPersonRow> rows, const std::set<std::size_t>& positions);
};

}  // namespace plimsy
