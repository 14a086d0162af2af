// The local names reader: first names (else last names) of address-book cards by handle, read
// under the local-names column policy, and the group-chat titles made from them.
#include <map>

#include "people/base/number_format.h"
#include "people/base/unicode.h"
#include "people/handles/dial_string.h"
#include "signals/reading/column_policy.h"
#include "signals/reading/group_threads.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/mac_sources.h"
#include "signals/reading/read_only_database.h"

namespace fs = std::filesystem;

namespace plimsy {

namespace {

using Row = ReadOnlyDatabase::Row;
using Normalize = std::function<std::optional<std::string>(std::string_view)>;

// Runs one statement; a refused, unprepared or failing statement keeps the rows read so far.
void runQuietly(const ReadOnlyDatabase& db, const char* sql, const ReadOnlyDatabase::RowCallback& visit) {
    try {
        db.each(sql, visit);
    } catch (const std::exception&) {
        // The names are titles only: a chat without one shows its handles.
    }
}

std::vector<std::pair<std::string, std::string>> pairs(const fs::path& book, const fs::path& into,
                                                       const Normalize& normalize) {
    std::vector<std::pair<std::string, std::string>> out;
    std::optional<ReadOnlyDatabase> db;
    try {
        db.emplace(
            ReadOnlyDatabase::snapshot(book, into, std::nullopt, ReadOnlyDatabase::Policy::localNames));
    } catch (const std::exception& error) {
        if (MacSignalsError::ofKind(error, MacSignalsError::Kind::noSpace)) throw;
        return out;  // a book that cannot be opened names nobody; the others still do
    }
    std::map<std::int64_t, std::string> names;
    runQuietly(*db, "select Z_PK, ZFIRSTNAME, ZLASTNAME from ZABCDRECORD", [&](const Row& row) {
        auto first = unicode::trimWhitespace(row.string(1).value_or(""));
        auto last = unicode::trimWhitespace(row.string(2).value_or(""));
        std::string name = !first.empty() ? first : last;
        if (!name.empty()) names[row.int64(0)] = name;
    });
    std::vector<std::pair<std::int64_t, std::optional<std::string>>> raw;
    runQuietly(*db, "select ZOWNER, ZFULLNUMBER from ZABCDPHONENUMBER", [&](const Row& row) {
        auto number = row.string(1);
        raw.emplace_back(row.int64(0),
                         number ? std::optional(DialString::dialablePart(*number)) : std::nullopt);
    });
    runQuietly(*db, "select ZOWNER, ZADDRESS from ZABCDEMAILADDRESS",
               [&](const Row& row) { raw.emplace_back(row.int64(0), row.string(1)); });
    for (const auto& [owner, text] : raw) {
        if (!text) continue;
        auto handle = normalize(*text);
        if (!handle || handle->empty()) continue;
        auto name = names.find(owner);
        if (name == names.end()) continue;
        out.emplace_back(*handle, name->second);
    }
    return out;
}

}  // namespace

MacLocalNames MacLocalNames::read(const MacSources& sources, const fs::path& workDir,
                                  const Normalize& normalize) {
    MacLocalNames names;
    for (std::size_t i = 0; i < sources.addressBooks.size(); ++i) {
        const fs::path folder = workDir / ("names" + std::to_string(i));
        for (auto& [handle, name] : pairs(sources.addressBooks[i].url, folder, normalize)) {
            names.byHandle.emplace(std::move(handle), std::move(name));
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    return names;
}

MacLocalNames::Members MacLocalNames::members(const MacGroupThread& thread) const {
    Members out;
    for (const auto& member : thread.members) {
        auto it = byHandle.find(member);
        if (it != byHandle.end()) {
            out.names.push_back(it->second);
        } else {
            ++out.unknown;
        }
    }
    return out;
}

std::string MacLocalNames::title(const MacGroupThread& thread, const std::string& locale) const {
    if (thread.name) return *thread.name;
    auto [names, unknown] = members(thread);
    if (!names.empty()) {
        std::string title;
        for (std::size_t i = 0; i < names.size(); ++i) title += (i ? ", " : "") + names[i];
        if (unknown >= 1) title += " +" + formatWholeNumber(unknown, locale) + " not in your contacts";
        return title;
    }
    if (thread.members.size() == 1) return "1 person";
    return std::to_string(thread.members.size()) + " people";
}

}  // namespace plimsy
