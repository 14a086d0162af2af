/*
 * Turns the facts a caller has gathered into JSON text and saves that text under a name built from
 * the given time. MetricsJoin::of and countThreads reduce the join report and the thread list to
 * plain numbers, and writeMetricsFile then renders and stores the result. An absent optional drops
 * its key, but the plain fields are written even at their defaults, so zero thread counts can also
 * mean that countThreads was not called first.
 */
#include "app/model/metrics_export.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "people/base/atomic_file.h"
#include "signals/cards/mac_join_report.h"

namespace plimsy {

MetricsJoin MetricsJoin::of(const MacJoinReport& report) {
    // Values go to the fields by position, so this order has to follow the declaration order in
    // MetricsJoin; swapping two counts would still compile and export them under each other's
    // keys.
    return {report.placed, report.joined,     report.phoneOnly, report.possibleDuplicates,
            report.cards,  report.onlyOnPhone};
}

void MetricsFacts::countThreads(const MacThreadList& threads) {
    // Starting from zero makes a repeated call replace the earlier counts instead of adding to
    // them.
    namedThreads = 0;
    pinnedThreads = 0;
    for (const auto& thread : threads.shown) {
        if (thread.name) ++namedThreads;
        // Counted apart from the name, so a named, pinned thread raises both numbers; a pin whose
        // thread is not shown raises neither.
        if (threads.pins.contains(thread.chatRowID)) ++pinnedThreads;
    }
}

double roundedSeconds(double seconds) {
    return std::round(seconds * 100) / 100;
}

std::string metricsJsonText(const MetricsFacts& facts) {
    nlohmann::json object = nlohmann::json::object();  // keys come out sorted
    std::string build;
    // The separator depends on the text built so far: "a" and "b" give "a · b", and a single line
    // gets none.
    for (const auto& line : facts.buildLines) build += (build.empty() ? "" : " \u00b7 ") + line;
    object["build"] = build;
    object["bundle_format"] = 2;
    object["paired"] = facts.paired;
    object["full_disk_access"] = FullDiskAccess::name(facts.fda);
    if (const auto& c = facts.counts) {
        object["messages"] = c->messages;
        object["calls"] = c->calls;
        object["group_memberships"] = c->groupMemberships;
        object["cards"] = c->cards;
        object["contacts_with_evidence"] = c->contactsWithEvidence;
        object["handles_not_in_contacts"] = c->handlesNotInContacts;
        object["group_threads"] = c->groupThreads;
    }
    if (facts.rows) object["rows"] = *facts.rows;
    if (facts.readSeconds) object["read_seconds"] = roundedSeconds(*facts.readSeconds);
    object["named_threads"] = facts.namedThreads;
    object["pinned_threads"] = facts.pinnedThreads;
    if (facts.rankCheckPeople) object["rank_check_people"] = *facts.rankCheckPeople;
    if (const auto& j = facts.join) {
        object["orbit_placed"] = j->placed;
        object["orbit_joined_to_a_mac_card"] = j->joined;
        object["orbit_phone_only"] = j->phoneOnly;
        object["orbit_possible_duplicates"] = j->possibleDuplicates;
        object["orbit_cards"] = j->cards;
        // Absent on its own: the five other join keys are still written without it.
        if (j->onlyOnPhone) object["only_on_phone_sync_read"] = *j->onlyOnPhone;
    }
    // dump throws on text that is not valid UTF-8, such as a bad build line; writeMetricsFile
    // turns that into nullopt, while a direct caller gets the exception.
    return object.dump(2);
}

std::string metricsFileName(Date now, const std::string& timeZone) {
    return "Plimsy for Mac metrics " + formatDate(now, "yyyy-MM-dd HHmmss", "en_US_POSIX", timeZone) +
           ".json";
}

std::optional<std::filesystem::path> writeMetricsFile(const std::filesystem::path& stateDir,
                                                      const MetricsFacts& facts, Date now,
                                                      const std::string& timeZone) {
    try {
        const auto folder = stateDir / "metrics";
        std::filesystem::create_directories(folder);
        // The name is precise to the second, so two exports within one second in the same folder
        // share a path.
        const auto file = folder / metricsFileName(now, timeZone);
        writeFileAtomically(file, metricsJsonText(facts));
        return file;
    } catch (const std::exception&) {
        // A developer aid: a failed export only leaves no file behind.
        return std::nullopt;
    }
}

}  // namespace plimsy
