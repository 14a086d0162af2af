// The people picker's records: its tabs, one question to it and one person as it lists them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/model/placement.h"
#include "people/repository/people_filter.h"
#include "people/repository/shared_item.h"

namespace plimsy {

enum class PickerTab { suggested, closest, frequent };

inline constexpr std::array<PickerTab, 3> allPickerTabs{PickerTab::suggested, PickerTab::closest,
                                                        PickerTab::frequent};
std::string_view rawValue(PickerTab tab);
std::optional<PickerTab> pickerTabFromRaw(std::string_view raw);

struct PickerQuery {
    PickerTab tab = PickerTab::suggested;
    PeopleFilter filter;
    std::string text;  // as typed
    std::optional<SharedItemSummary> item;

    // An active filter, or text beyond spaces and tabs; the tab and the item play no part.
    bool isFiltering() const;

    bool operator==(const PickerQuery&) const = default;
};

struct PickerRow {
    std::string id;  // the person id
    std::string displayName;
    std::string givenName;
    bool hasPhoto = false;
    std::vector<Placement> placements;
    std::optional<Date> lastTouch;
    std::optional<std::int64_t> messages90d;
    std::optional<std::string> reason;      // why the suggested tab offers the row
    std::optional<std::string> contextHit;  // set after making, when the search matched context

    bool operator==(const PickerRow&) const = default;
};

void to_json(nlohmann::json& json, PickerTab tab);
void from_json(const nlohmann::json& json, PickerTab& tab);

}  // namespace plimsy
