// The member's own name, the placing summary, the rank check against the Mac's top people and
// the metrics file.
#include <algorithm>

#include "people/base/atomic_file.h"
#include "people/base/json.h"
#include "people/base/unicode.h"
#include "people/build_stamp_values.h"
#include "people/model/program_built_at.h"
#include "people/store/in_memory_orbit_repository.h"
#include "people/store/store_files.h"

namespace plimsy {

// A person without a placement gets no entry, so the size of the result is the number of people
// placed. Each list follows the key order of the rows, not the layer order; pickerFacts sorts it
// again for that reason.
std::map<std::string, std::vector<Placement>> InMemoryOrbitRepository::placementsByPerson(
    const std::map<std::string, Placement>& rows) {
    std::map<std::string, std::vector<Placement>> grouped;
    for (const auto& [key, placement] : rows) grouped[placement.personID()].push_back(placement);
    return grouped;
}

std::optional<MemberName> InMemoryOrbitRepository::memberName() {
    std::lock_guard lock(mutex_);
    return name_;
}

// One part is enough to keep a name: " Ada " and "  " are stored as "Ada" and an empty family
// name. Only when both parts trim to nothing is the name cleared.
void InMemoryOrbitRepository::setMemberName(const std::string& given, const std::string& family) {
    std::lock_guard lock(mutex_);
    auto trimmedGiven = unicode::trimWhitespace(given);
    auto trimmedFamily = unicode::trimWhitespace(family);
    if (trimmedGiven.empty() && trimmedFamily.empty()) {
        name_ = std::nullopt;
    } else {
        name_ = MemberName{std::move(trimmedGiven), std::move(trimmedFamily)};
    }
    // The name is an input to the ranking, so the pipeline runs again before the lock is released
    // and no other locked call sees the new name beside the old results.
    rerunPipeline();
}

WeekSoFar InMemoryOrbitRepository::weekSoFar() {
    std::lock_guard lock(mutex_);
    const auto byPerson = placementsByPerson(rows_);
    WeekSoFar week;
    week.placed = static_cast<std::int64_t>(byPerson.size());
    for (const auto& [id, placements] : byPerson) {
        const auto card = cards_.find(id);
        // Stands in for the suggestions of a placed person who has no card.
        const std::vector<Suggestion> none;
        if (WeekSoFarMath::isAsSuggested(placements,
                                         card == cards_.end() ? none : card->second.suggestions)) {
            ++week.acceptedAsSuggested;
        }
        // Counts people, not extra placements: someone with three placements adds one.
        if (placements.size() >= 2) ++week.secondPlacements;
    }
    // Every placed person is either as suggested or changed, so 10 placed with 7 accepted as
    // suggested leaves 3.
    week.changed = week.placed - week.acceptedAsSuggested;
    // Placing someone does not take them out of skipped_, so those placed since are left out here
    // and nobody is counted as both.
    week.skipped = std::count_if(skipped_.begin(), skipped_.end(),
                                 [&byPerson](const std::string& id) { return !byPerson.contains(id); });
    week.batches = completedSessions_;
    week.medianMinutesPerBatch = WeekSoFarMath::median(sessionMinutes_);
    return week;
}

// Takes no lock, so the caller must hold mutex_, as rankCheck does. The lists come in rank order,
// and a person without known handles still takes a place with an empty list, which keeps the count
// of people right.
std::vector<std::vector<NormalizedHandle>> InMemoryOrbitRepository::phoneTop150() const {
    std::vector<std::vector<NormalizedHandle>> top;
    if (!seed_) {
        for (const auto& id : order_) {
            if (top.size() >= BenchTop150::maxPeople) break;
            // An excluded person is passed over before anything is added and so uses up none of
            // the places.
            if (exclusions_.contains(id)) continue;
            const auto handles = bookHandles_.find(id);
            top.push_back(handles == bookHandles_.end() ? std::vector<NormalizedHandle>{} : handles->second);
        }
        return top;
    }
    std::optional<std::string> given;
    std::optional<std::string> family;
    if (name_) {
        given = name_->given;
        family = name_->family;
    }
    // With a seed the ranking is worked out afresh for today instead of being read from order_.
    // Both name parts stay unset when the member has given no name.
    const auto output = rankedPeople(*seed_, given, family, DayNumber(now_()), true);
    for (const auto& ranked : output.ranked) {
        if (top.size() >= BenchTop150::maxPeople) break;
        const auto record = seed_->records.find(ranked.id);
        top.push_back(record == seed_->records.end() ? std::vector<NormalizedHandle>{}
                                                     : record->second.handles());
    }
    return top;
}

RankCheck InMemoryOrbitRepository::rankCheck(const std::filesystem::path& benchFile) {
    // The file is read before the lock is taken, so a large one stalls no other operation.
    const auto contents = StoreFiles::readRegularFile(benchFile);
    std::lock_guard lock(mutex_);
    // The code is made on first need and then kept. Decoding and the overlap below must use the
    // same one.
    if (!code_) code_ = HeadStartCode::generate();
    const auto bench = BenchTop150::decode(contents, *code_);
    const auto counts = BenchTop150::overlap(bench.people, phoneTop150(), *code_);
    // Stored only once decoding and counting have returned, so an exception from either leaves the
    // earlier check in place.
    lastCheck_ = RankCheck{counts.overlap, counts.of, now_(), true};
    return *lastCheck_;
}

std::optional<RankCheck> InMemoryOrbitRepository::lastRankCheck() {
    std::lock_guard lock(mutex_);
    return lastCheck_;
}

void InMemoryOrbitRepository::writeSpikeMetrics(const std::filesystem::path& file) {
    json::Json document;
    {
        // The lock covers only the counting. Encoding and writing to disk come after this block,
        // so a slow disk holds up no other operation.
        std::lock_guard lock(mutex_);
        std::set<std::string> placedPeople;
        // A person has one row per layer, so the set is needed to count people: one person in two
        // layers gives 2 placements and 1 placed person.
        for (const auto& [key, placement] : rows_) placedPeople.insert(placement.personID());
        // An overlap of -1 means no rank check has been made, which keeps it apart from a check
        // that found 0 people in common.
        document["counts"] = {
            {"people", static_cast<std::int64_t>(order_.size())},
            {"excluded", static_cast<std::int64_t>(exclusions_.size())},
            {"head_size", head_},
            {"placements", static_cast<std::int64_t>(rows_.size())},
            {"placed_people", static_cast<std::int64_t>(placedPeople.size())},
            {"rank_check_overlap", lastCheck_ ? lastCheck_->overlap : std::int64_t{-1}},
        };
    }
    const auto textOrUnknown = [](std::string_view text) {
        return text.empty() ? std::string("unknown") : std::string(text);
    };
    document["schema"] = "plimsy-spike2-metrics/fake";
    document["build_sha"] = textOrUnknown(PLIMSY_GIT_SHA);
    document["built_at"] = textOrUnknown(programBuiltAt());
    writeFileAtomically(file, json::encodePretty(document));
}

}  // namespace plimsy
