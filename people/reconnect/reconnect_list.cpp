/*
 * Turns a finished queue into what the list screen shows, and the filter into a label, a test and
 * JSON. list first notes the reason and Types of each queued person, then filters by them, then
 * groups the queue twice: whole for the totals, filtered for the sections. The chips are drawn
 * from the whole queue, so choosing a filter does not change which are offered or their counts.
 */
#include "people/reconnect/reconnect_list.h"

#include <algorithm>
#include <set>

#include "people/base/unicode.h"
#include "people/reconnect/reconnect_queue_words.h"
#include "people/sync/record_form.h"

namespace plimsy {

std::string ReconnectListFilter::label() const {
    std::string out = reason.value_or("");
    if (layer) {
        // Tests the text, not the optional, so an empty reason leaves no separator in front of the
        // Type.
        if (!out.empty()) out += " \u00b7 ";
        out += name(*layer);
    }
    return out;
}

// With both filters set, a person has to pass both.
bool ReconnectListFilter::admits(const std::vector<Layer>& layers,
                                 const std::optional<std::string>& personReason) const {
    if (reason && personReason != reason) return false;
    if (!layer) return true;
    return std::find(layers.begin(), layers.end(), *layer) != layers.end();
}

// Works on a copy and leaves the Type filter as it is, so the two kinds of chip combine.
ReconnectListFilter ReconnectListFilter::tapping(const std::string& tapped) const {
    ReconnectListFilter out = *this;
    out.reason = reason == tapped ? std::nullopt : std::optional<std::string>(tapped);
    return out;
}

ReconnectListFilter ReconnectListFilter::tapping(Layer tapped) const {
    ReconnectListFilter out = *this;
    out.layer = layer == tapped ? std::nullopt : std::optional<Layer>(tapped);
    return out;
}

// The pointer leads into sections and holds only until that vector changes. A group without a
// section gives nullptr.
const ReconnectList::Section* ReconnectList::section(ReconnectQueueGroup group) const {
    for (const Section& s : sections)
        if (s.group == group) return &s;
    return nullptr;
}

std::string ReconnectList::countsLine() const {
    auto count = [](const std::map<ReconnectQueueGroup, std::int64_t>& counts, ReconnectQueueGroup group) {
        // A group missing from the map counts as 0; find also leaves the map as it is, where
        // operator[] would add an entry.
        auto it = counts.find(group);
        return it == counts.end() ? std::int64_t{0} : it->second;
    };
    using G = ReconnectQueueGroup;
    return ReconnectQueueWords::counts(count(shown, G::today), count(total, G::today),
                                       count(shown, G::nextSevenDays), count(total, G::nextSevenDays),
                                       filter.isOn());
}

namespace ReconnectEngine {

ReconnectList list(const ReconnectQueue& queue,
                   const std::unordered_map<std::string, ReconnectPerson>& people,
                   const std::function<std::optional<std::string>(const std::string&)>& reasonOf,
                   const ReconnectListFilter& filter, Date now, const Calendar& calendar) {
    // reasons and layers run parallel to queue.people, so each pass of the loop must add exactly
    // one element to both, even for a person missing from the map, who gets an empty Type list.
    // Filtering by index relies on this, and reasonOf is asked only once per entry.
    std::vector<std::optional<std::string>> reasons;
    std::vector<std::vector<Layer>> layers;
    std::vector<std::pair<std::string, std::int64_t>> reasonCounts;
    std::set<Layer> present;
    for (const ReconnectQueued& entry : queue.people) {
        std::optional<std::string> reason = reasonOf(entry.personID);
        if (reason) {
            auto it = std::find_if(reasonCounts.begin(), reasonCounts.end(),
                                   [&](const auto& counted) { return counted.first == *reason; });
            if (it == reasonCounts.end()) {
                reasonCounts.emplace_back(*reason, 1);
            } else {
                ++it->second;
            }
        }
        reasons.push_back(std::move(reason));
        std::vector<Layer> personLayers;
        if (auto person = people.find(entry.personID); person != people.end())
            for (const Placement& placement : person->second.placements)
                personLayers.push_back(placement.layer());
        // Has to come before the move below, which gives the list away.
        present.insert(personLayers.begin(), personLayers.end());
        layers.push_back(std::move(personLayers));
    }

    std::vector<ReconnectQueued> shownPeople;
    for (std::size_t i = 0; i < queue.people.size(); ++i)
        if (filter.admits(layers[i], reasons[i])) shownPeople.push_back(queue.people[i]);

    ReconnectList out;
    // Both groupings take the same now and calendar, so a person falls under the same day limits
    // in total and in shown.
    for (auto& [group, members] : queueGroups(queue.people, now, calendar))
        out.total[group] = static_cast<std::int64_t>(members.size());
    for (auto& [group, members] : queueGroups(shownPeople, now, calendar)) {
        out.shown[group] = static_cast<std::int64_t>(members.size());
        out.sections.push_back({group, std::move(members)});
    }
    // Most frequent first, equal counts in the locale's order: counts of 2 for Birthday and 3 for
    // Moved put Moved first.
    std::stable_sort(reasonCounts.begin(), reasonCounts.end(), [&](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return unicode::localizedStandardCompare(a.first, b.first, calendar.locale) < 0;
    });
    for (auto& [reason, count] : reasonCounts) out.reasons.push_back({reason, count});
    // These three are offered even for an empty queue; the other three only when someone queued
    // has such a placement.
    out.layers = {Layer::family, Layer::friend_, Layer::business};
    for (Layer layer : {Layer::social, Layer::community, Layer::providers})
        if (present.contains(layer)) out.layers.push_back(layer);
    out.all = static_cast<std::int64_t>(queue.people.size());
    out.filter = filter;
    out.waitingBeyond = queue.waitingBeyond;
    return out;
}

}  // namespace ReconnectEngine

}  // namespace plimsy

// --- JSON -----------------------------------------------------------------------------------

namespace plimsy {

namespace {

using namespace recordform;

// Reading and writing both go through this one table, so a new filter field needs an entry here to
// be kept in JSON.
const Form<ReconnectListFilter> filterForm{
    {"reason", &ReconnectListFilter::reason, text},
    {"layer", &ReconnectListFilter::layer, enumeration<allLayers>},
};

}  // namespace

void to_json(Json& json, const ReconnectListFilter& filter) {
    filterForm.write(json, filter);
}

void from_json(const Json& json, ReconnectListFilter& filter) {
    filter = filterForm.read(json);
}

}  // namespace plimsy
