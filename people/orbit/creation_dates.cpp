/*
 * Matches cards to dated entries and judges whether a set of creation dates is spread out enough
 * to use. The probe indexes its entries once, on construction; date then looks a card up by handle
 * and falls back to the name, while stats summarises the same entries. The probe's verdict and
 * areReal share one test, so both apply the same thresholds.
 */
#include "people/orbit/creation_dates.h"

#include <algorithm>
#include <utility>

#include "people/base/json_coding.h"
#include "people/base/unicode.h"
#include "people/handles/handle_normalizer.h"
#include "people/model/name_normalizer.h"
#include "people/orbit/utc_day.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

// The size of the largest group of moments sharing one UTC day, and the number of groups.
std::pair<std::int64_t, std::int64_t> largestAndDistinctDays(const std::vector<Date>& dates) {
    std::unordered_map<std::int64_t, std::int64_t> perDay;
    std::int64_t largest = 0;
    // The count is raised before it is compared, so one pass gives the largest group; an empty
    // list gives 0 and 0.
    for (Date date : dates) largest = std::max(largest, ++perDay[orbit_detail::utcDay(date)]);
    return {largest, static_cast<std::int64_t>(perDay.size())};
}

// Multiplying instead of dividing avoids rounding. With 10 dates among 50 cards, 10 * 5 >= 50
// holds; a largest day of 5 passes (10 >= 10), one of 6 fails (10 < 12).
bool passes(std::int64_t withDate, std::int64_t total, std::int64_t largestDay) {
    return withDate >= 5 && withDate * 5 >= total && withDate >= 2 * largestDay;
}

}  // namespace

// The indexes hold positions in entries_, so that vector must not be reordered or shortened
// afterwards.
CreationDateProbe::CreationDateProbe(std::vector<Entry> entries) : entries_(std::move(entries)) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        // Undated entries stay out of the indexes, so they can't make a match ambiguous, yet they
        // remain in entries_ and count towards the total in stats.
        if (!entry.created) continue;
        for (const auto& phone : entry.phones)
            if (auto value = HandleNormalizer::phone(phone))
                byHandle_[NormalizedHandle{HandleKind::phone, std::move(*value)}].insert(i);
        for (const auto& email : entry.emails)
            if (auto value = HandleNormalizer::email(email))
                byHandle_[NormalizedHandle{HandleKind::email, std::move(*value)}].insert(i);
        if (auto key = NameNormalizer::fullNameKey(entry.given, entry.family)) byName_[*key].insert(i);
    }
}

std::optional<Date> CreationDateProbe::date(const ContactRecord& record) const {
    // A set, so a phone and an email that lead to the same entry count as one match.
    std::unordered_set<std::size_t> found;
    for (const auto& handle : record.handles()) {
        auto it = byHandle_.find(handle);
        if (it != byHandle_.end()) found.insert(it->second.begin(), it->second.end());
    }
    if (found.size() == 1) return entries_[*found.begin()].created;
    // Handles pointing at several entries end the search; the name is tried only when no handle
    // matched.
    if (found.size() > 1) return std::nullopt;
    auto key = NameNormalizer::fullNameKey(record.given(), record.family());
    if (!key) return std::nullopt;
    auto it = byName_.find(*key);
    if (it == byName_.end() || it->second.size() != 1) return std::nullopt;
    return entries_[*it->second.begin()].created;
}

CreationDateProbe::Stats CreationDateProbe::stats() const {
    std::vector<Date> dates;
    for (const auto& entry : entries_)
        if (entry.created) dates.push_back(*entry.created);
    auto [largest, distinct] = largestAndDistinctDays(dates);
    Stats out;
    out.available = true;
    out.entries = static_cast<std::int64_t>(entries_.size());
    out.withDate = static_cast<std::int64_t>(dates.size());
    out.distinctDays = distinct;
    out.largestDay = largest;
    out.usable = passes(out.withDate, out.entries, out.largestDay);
    return out;
}

namespace CreationDates {

bool areReal(const std::vector<Date>& dates, std::int64_t total) {
    const auto n = static_cast<std::int64_t>(dates.size());
    // Repeats the first two tests of passes to skip the grouping by day when they already fail; a
    // changed threshold has to be changed in both places.
    if (n <= 4 || n * 5 < total) return false;
    return passes(n, total, largestAndDistinctDays(dates).first);
}

std::int64_t fullness(const ContactRecord& record) {
    std::int64_t points = 0;
    if (!record.given().empty()) ++points;
    if (!record.family().empty()) ++points;
    if (!record.normalizedPhones().empty()) ++points;
    if (record.hasImage) ++points;
    return points;
}

}  // namespace CreationDates

namespace {

const recordform::Form<CreationDateProbe::Stats> statsForm{
    {"available", &CreationDateProbe::Stats::available, recordform::flag},
    {"entries", &CreationDateProbe::Stats::entries, recordform::integer},
    {"withDate", &CreationDateProbe::Stats::withDate, recordform::integer},
    {"distinctDays", &CreationDateProbe::Stats::distinctDays, recordform::integer},
    {"largestDay", &CreationDateProbe::Stats::largestDay, recordform::integer},
    {"usable", &CreationDateProbe::Stats::usable, recordform::flag},
};

}  // namespace

PLIMSY_RECORD_JSON(CreationDateProbe::Stats, statsForm)

}  // namespace plimsy

std::size_t std::hash<plimsy::CreationDateProbe::Stats>::operator()(
    const plimsy::CreationDateProbe::Stats& value) const noexcept {
    std::size_t seed = 0;
    // The flags are widened so that the list has one element type. Mixing in the shifted seed
    // makes the result depend on field order.
    for (std::int64_t part : {std::int64_t{value.available}, value.entries, value.withDate,
                              value.distinctDays, value.largestDay, std::int64_t{value.usable}})
        seed ^= std::hash<std::int64_t>{}(part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}
