/*
 * Ties each tab to its raw string, in both directions and in JSON, and tells whether a query
 * narrows the list.
 */
#include "people/repository/picker.h"

#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(PickerTab tab) {
    switch (tab) {
        case PickerTab::suggested:
            return "suggested";
        case PickerTab::closest:
            return "closest";
        case PickerTab::frequent:
            return "frequent";
    }
    // The switch covers each named tab, so only a value outside the enum gets here.
    return "suggested";
}

std::optional<PickerTab> pickerTabFromRaw(std::string_view raw) {
    // Searching through rawValue keeps both directions in step; the match is exact, so "Closest"
    // gives nothing.
    for (PickerTab tab : allPickerTabs)
        if (rawValue(tab) == raw) return tab;
    return std::nullopt;
}

bool PickerQuery::isFiltering() const {
    return filter.isActive() || text.find_first_not_of(" \t") != std::string::npos;
}

void to_json(nlohmann::json& json, PickerTab tab) {
    recordform::enumeration<allPickerTabs>.write(json, tab);
}

void from_json(const nlohmann::json& json, PickerTab& tab) {
    tab = recordform::enumeration<allPickerTabs>.read(json);
}

}  // namespace plimsy
