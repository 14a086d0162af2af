// When was a card created, and are a book's creation times worth using at all? A book
// built by hand over years has spread-out times; an imported one has most cards on one day.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/handles/normalized_handle.h"
#include "people/model/contact_record.h"

namespace plimsy {

class CreationDateProbe {
public:
    // One card as the creation-time source gives it, names and handles as written.
    struct Entry {
        std::optional<Date> created;
        std::string given;
        std::string family;
        std::vector<std::string> phones;
        std::vector<std::string> emails;
        bool operator==(const Entry&) const = default;
    };

    // The verdict on a whole book.
    struct Stats {
        bool available = false;
        std::int64_t entries = 0;
        std::int64_t withDate = 0;
        std::int64_t distinctDays = 0;
        std::int64_t largestDay = 0;
        bool usable = false;
        bool operator==(const Stats&) const = default;
    };

    // No probe could be made: not available, nothing counted, not usable.
    static const Stats unavailable;

    // Indexes the dated entries by normalised handle and by full-name key.
    explicit CreationDateProbe(std::vector<Entry> entries);

    const std::vector<Entry>& entries() const { return entries_; }

    // The time of the one dated entry the card's handles lead to; when they lead to none,
    // the one dated entry with the card's full name. Nothing when ambiguous or unknown.
    std::optional<Date> date(const ContactRecord& record) const;

    // Recomputed on every call.
    Stats stats() const;

private:
    std::vector<Entry> entries_;
    std::unordered_map<NormalizedHandle, std::unordered_set<std::size_t>> byHandle_;
    std::unordered_map<std::string, std::unordered_set<std::size_t>> byName_;
};

inline constexpr CreationDateProbe::Stats CreationDateProbe::unavailable{};

namespace CreationDates {

// At least 5 dates, at least a fifth of `total` dated, and no UTC day holding more than
// half of the dates.
bool areReal(const std::vector<Date>& dates, std::int64_t total);
// One point each for a given name, a family name, a valid phone number and a photo.
std::int64_t fullness(const ContactRecord& record);

}  // namespace CreationDates

// {"available", "entries", "withDate", "distinctDays", "largestDay", "usable"}, all required.
void to_json(nlohmann::json& json, const CreationDateProbe::Stats& value);
void from_json(const nlohmann::json& json, CreationDateProbe::Stats& value);

}  // namespace plimsy

template <>
struct std::hash<plimsy::CreationDateProbe::Stats> {
    std::size_t operator()(const plimsy::CreationDateProbe::Stats& value) const noexcept;
};
