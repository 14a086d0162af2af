// The line above the People grid and the map while filters are active (what they show, how
// many people they hide, the map's note on unplaced-only), and the one catch-up reload after
// a load that found no mirror.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "signals/grid/mac_grid_filter.h"

namespace plimsy {

struct MacPersonRow;

struct MacFilterLine {
    std::optional<std::string> showing;
    std::optional<std::string> hidden;
    std::optional<std::string> mapNote;
    std::int64_t hiddenCount = 0;

    // The present parts joined with " · ".
    std::string text() const;

    // Note: added comes before tag here.
    static constexpr std::array<MacFilterField, 8> toolbarOrder{
        MacFilterField::type,  MacFilterField::ring,  MacFilterField::company, MacFilterField::city,
        MacFilterField::quiet, MacFilterField::added, MacFilterField::tag,     MacFilterField::linkedIn};

    // The filter's active parts: "unplaced only", the search, then each field.
    static std::vector<std::string> names(const MacGridFilter& filter, const std::string& locale = {});
    static std::optional<MacFilterLine> people(const MacGridFilter& filter, std::int64_t total,
                                               std::int64_t shown, std::int64_t placedHidden,
                                               const std::string& locale = {});
    static std::optional<MacFilterLine> map(const MacGridFilter& filter, std::int64_t total,
                                            std::int64_t shown, const std::string& locale = {});
    // Rows with lines that all have a ring: what the unplaced-only condition rejects.
    static std::int64_t placedHidden(const std::vector<MacPersonRow>& rows);

    bool operator==(const MacFilterLine&) const = default;
};

namespace MacFilterLineWords {
std::string showing(const std::vector<std::string>& parts);
std::string placedHidden(std::int64_t count, const std::string& locale = {});
std::string peopleHidden(std::int64_t count, const std::string& locale = {});
// search “text”.
std::string search(std::string_view text);
inline constexpr std::string_view unplacedOnly = "unplaced only";
inline constexpr std::string_view clearFilters = "Clear filters";
inline constexpr std::string_view mapIgnoresUnplaced =
    "Map shows placed people \u00b7 Unplaced only applies to People";
inline constexpr std::string_view mapEmptyFiltered = "No one placed matches these filters";
}  // namespace MacFilterLineWords

// Asks for one reload when the people were read before any mirror existed and a pull brings one.
struct MacMirrorCatchUp {
    bool readWithoutMirror = false;
    bool tried = false;

    // After each load. A load with a mirror re-arms the catch-up; answers whether the load
    // had none.
    bool read(bool hadMirror);
    // After a pull: true (and tried) only when a load without mirror waits, no catch-up was
    // asked for yet and a mirror exists now; the test runs only then.
    bool pulled(const std::function<bool()>& mirrorNow);

    bool operator==(const MacMirrorCatchUp&) const = default;
};

}  // namespace plimsy
