// The grid's saved sort and filter (search, tags, cities and companies are never saved), and
// "orbit-grid.json", the store that keeps it per window.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "people/linkedin/linkedin_presence.h"
#include "people/model/placement.h"
#include "signals/grid/mac_added.h"
#include "signals/grid/mac_grid_filter.h"
#include "signals/grid/mac_grid_sort.h"

namespace plimsy {

struct MacGridState {
    MacGridSort sort = MacGridSort::standard();
    std::vector<Layer> types;  // in the grid's Type order when built from a filter
    std::vector<Ring> rings;   // innermost first when built from a filter
    bool unplacedOnly = false;
    std::optional<MacQuietSince> quietSince;
    std::optional<MacAddedWithin> addedWithin;
    std::optional<LinkedInPresence> linkedIn;

    static MacGridState standard() { return {}; }
    static MacGridState of(const MacGridSort& sort, const MacGridFilter& filter);
    MacGridFilter filter() const;

    bool operator==(const MacGridState&) const = default;
};

struct MacGridStateStore {
    static constexpr std::string_view fileName = "orbit-grid.json";

    std::filesystem::path url;

    static MacGridStateStore beside(const std::filesystem::path& file);
    static MacGridStateStore inStateDir(const std::filesystem::path& folder);

    // The window's state, or the standard one; a damaged field costs only that field.
    MacGridState load(std::string_view window) const;
    // Keeps other windows' entries; throws FileError or json::JsonError.
    void save(const MacGridState& state, std::string_view window) const;
};

}  // namespace plimsy
