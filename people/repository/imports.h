// Access to Contacts and Calendar, the progress of a running import, what an import found and
// whether the held head-start signals are recent enough.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
// The access states and the calendar import's counts are the contacts and calendar sources' own.
#include "people/contacts/source_access.h"
#include "people/headstart/head_start_preview.h"
#include "people/repository/progress.h"

namespace plimsy {

// The steps of an import, in the order they run; raw values are the case names.
enum class ImportPhase {
    containers,
    identifiers,
    details,
    provenance,
    handles,
    notAPerson,
    duplicates,
    ranking,
    calendarWindows,
    calendarJoin,
    done,
};
inline constexpr std::array<ImportPhase, 11> importPhasesInOrder{
    ImportPhase::containers,      ImportPhase::identifiers,  ImportPhase::details,    ImportPhase::provenance,
    ImportPhase::handles,         ImportPhase::notAPerson,   ImportPhase::duplicates, ImportPhase::ranking,
    ImportPhase::calendarWindows, ImportPhase::calendarJoin, ImportPhase::done};
std::string_view rawValue(ImportPhase phase);

struct ImportProgress {
    ImportPhase phase = ImportPhase::containers;
    std::int64_t done = 0;
    std::int64_t total = 0;

    bool operator==(const ImportProgress&) const = default;
};

struct ContactsImportSummary {
    ContactsAccess access = ContactsAccess::notDetermined;
    bool incremental = false;
    std::int64_t people = 0;
    std::int64_t cards = 0;
    std::int64_t containers = 0;
    std::int64_t handles = 0;
    std::int64_t excluded = 0;
    std::int64_t duplicateCandidates = 0;
    double milliseconds = 0;

    bool operator==(const ContactsImportSummary&) const = default;
};

struct HeadStartImportResult {
    bool codeMatched = false;
    std::int64_t rows = 0;
    std::int64_t matchedPeople = 0;
    std::int64_t unmatchedRows = 0;
    std::optional<HeadStartPreview::Kind> kind;
    std::int64_t peopleWithNewEvidence = 0;
    bool needsFullRead = false;
    std::optional<RankCheck> rankCheck;
    std::optional<std::int64_t> threads;

    // Without a count of people with new evidence: the matched people when the code matched,
    // else 0.
    static HeadStartImportResult make(bool codeMatched, std::int64_t rows, std::int64_t matchedPeople,
                                      std::int64_t unmatchedRows, std::optional<HeadStartPreview::Kind> kind,
                                      std::optional<std::int64_t> peopleWithNewEvidence, bool needsFullRead,
                                      std::optional<RankCheck> rankCheck,
                                      std::optional<std::int64_t> threads);

    bool operator==(const HeadStartImportResult&) const = default;
};

struct HeadStartStatus {
    bool imported = false;
    std::optional<Date> asOf;
    bool windowed = false;
    bool lastWasDelta = false;

    static inline constexpr double staleAfterSeconds = 604800;  // seven days

    // Imported signals current as of more than seven days before now.
    bool isStale(Date now) const;

    bool operator==(const HeadStartStatus&) const = default;
};

// Keys are the field names; absent optionals are left out. Missing keys read as their
// defaults where one is named (see each reader); dates as wire dates.
void to_json(nlohmann::json& json, ContactsAccess access);
void from_json(const nlohmann::json& json, ContactsAccess& access);
void to_json(nlohmann::json& json, CalendarAccess access);
void from_json(const nlohmann::json& json, CalendarAccess& access);
void to_json(nlohmann::json& json, ImportPhase phase);
void from_json(const nlohmann::json& json, ImportPhase& phase);
void to_json(nlohmann::json& json, const ContactsImportSummary& summary);
void from_json(const nlohmann::json& json, ContactsImportSummary& summary);
void to_json(nlohmann::json& json, const CalendarImportSummary& summary);
void from_json(const nlohmann::json& json, CalendarImportSummary& summary);
// A missing "peopleWithNewEvidence" follows the rule of `make`; a missing "needsFullRead" is false.
void to_json(nlohmann::json& json, const HeadStartImportResult& result);
void from_json(const nlohmann::json& json, HeadStartImportResult& result);
// Only "imported" is required.
void to_json(nlohmann::json& json, const HeadStartStatus& status);
void from_json(const nlohmann::json& json, HeadStartStatus& status);

}  // namespace plimsy
