/*
 * Builds the crew rows from a table of names by member key. The phone's names fill it first;
 * members still without one are then looked for among the Mac's own handles, each turned into a
 * key with the salt. Each crew then picks its members' names from the table, and the rows are
 * sorted last.
 */
#include "signals/synchost/mac_plimsy_crews.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>

#include <unicode/coll.h>
#include <unicode/locid.h>

#include "people/base/unicode.h"
#include "people/handles/handle_key.h"

namespace plimsy::MacPlimsyCrews {

namespace {

// Sorts texts as a list shown to the user: the locale's collation with numbers compared by
// value ("Anna 2" before "Anna 10"); code points break ties so the order is total.
void sortForDisplay(std::vector<std::string>& texts, const icu::Locale& where) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(where, status));
    if (U_SUCCESS(status) && collator) collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    // A failure to turn on numeric order also lands in status, so it leads to the plain comparison
    // just as a missing collator does.
    if (U_FAILURE(status) || !collator) {
        std::sort(texts.begin(), texts.end(),
                  [](const auto& a, const auto& b) { return unicode::compareNfc(a, b) < 0; });
        return;
    }
    std::sort(texts.begin(), texts.end(), [&](const std::string& a, const std::string& b) {
        UErrorCode compareStatus = U_ZERO_ERROR;
        UCollationResult order = collator->compareUTF8(a, b, compareStatus);
        if (U_SUCCESS(compareStatus) && order != UCOL_EQUAL) return order == UCOL_LESS;
        return unicode::compareNfc(a, b) < 0;
    });
}

}  // namespace

std::vector<MacPlimsyCrew> list(const std::optional<SyncMirror>& mirror,
                                const std::optional<std::string>& salt, const MacLocalNames& localNames,
                                const std::string& locale) {
    if (!mirror || !salt || mirror->crews.empty()) return {};

    // The phone's names first: a key it names keeps that name.
    std::unordered_map<std::string, std::string> nameByKey;
    for (const auto& [_, record] : mirror->names) {
        // An empty name in the table would make its key count as named and keep the Mac's own name
        // from being used.
        if (record.firstName.empty()) continue;
        // emplace keeps an existing entry, so when two records share a key the one met first names
        // it.
        for (const auto& key : record.keys) nameByKey.emplace(key, record.firstName);
    }

    std::set<std::string> missing;
    for (const auto& [_, crew] : mirror->crews)
        for (const auto& key : crew.members)
            if (!nameByKey.count(key)) missing.insert(key);

    // Every handle has to be keyed to find a match, so that work is left out when the phone has
    // named all members.
    if (!missing.empty()) {
        for (const auto& [handle, name] : localNames.byHandle) {
            std::string key = HandleKey::key(*salt, handle);
            if (missing.count(key)) nameByKey.emplace(std::move(key), name);
        }
    }

    icu::Locale where = locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str());
    std::vector<std::pair<std::string, MacPlimsyCrew>> keyed;
    keyed.reserve(mirror->crews.size());
    for (const auto& [_, crew] : mirror->crews) {
        MacPlimsyCrew row{crew.id, crew.name, crew.count(), {}, 0};
        std::set<std::string> seen;
        for (const auto& key : crew.members) {
            // A key listed twice gives its name once.
            if (!seen.insert(key).second) continue;
            if (auto it = nameByKey.find(key); it != nameByKey.end()) row.names.push_back(it->second);
        }
        sortForDisplay(row.names, where);
        // With 5 people and 3 names this is 2: it takes in both members without a name and those
        // the phone only counts.
        row.unnamed = row.people - static_cast<std::int64_t>(row.names.size());
        keyed.push_back({unicode::lowercased(crew.name, where.getName()), std::move(row)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (int order = unicode::compareNfc(a.first, b.first); order != 0) return order < 0;
        // std::sort doesn't keep the order of equal elements, so the id is needed to give crews of
        // the same name a fixed order.
        return a.second.id < b.second.id;
    });
    std::vector<MacPlimsyCrew> result;
    result.reserve(keyed.size());
    for (auto& [_, row] : keyed) result.push_back(std::move(row));
    return result;
}

}  // namespace plimsy::MacPlimsyCrews
