/*
 * Converts import summaries, import results, head-start status and their enums to JSON and back,
 * and holds two rules: the default for a missing evidence count and the age at which signals are
 * stale. Most types go straight through a table of keys and codecs. The head-start result takes a
 * detour through a stored struct with an optional count, and reading it ends in `make`, so a
 * result read from JSON and one built in code get the same default.
 */
#include "people/repository/imports.h"

#include "people/sync/record_form.h"

namespace plimsy {

std::string_view rawValue(ImportPhase phase) {
    switch (phase) {
        case ImportPhase::containers:
            return "containers";
        case ImportPhase::identifiers:
            return "identifiers";
        case ImportPhase::details:
            return "details";
        case ImportPhase::provenance:
            return "provenance";
        case ImportPhase::handles:
            return "handles";
        case ImportPhase::notAPerson:
            return "notAPerson";
        case ImportPhase::duplicates:
            return "duplicates";
        case ImportPhase::ranking:
            return "ranking";
        case ImportPhase::calendarWindows:
            return "calendarWindows";
        case ImportPhase::calendarJoin:
            return "calendarJoin";
        case ImportPhase::done:
            return "done";
    }
    // Reached just for a value outside the named phases, which then counts as the first phase.
    return "containers";
}

// A given count is kept, even 0. Without one, 12 matched people give 12 when the code matched and
// 0 when it did not.
HeadStartImportResult HeadStartImportResult::make(bool codeMatched, std::int64_t rows,
                                                  std::int64_t matchedPeople, std::int64_t unmatchedRows,
                                                  std::optional<HeadStartPreview::Kind> kind,
                                                  std::optional<std::int64_t> peopleWithNewEvidence,
                                                  bool needsFullRead, std::optional<RankCheck> rankCheck,
                                                  std::optional<std::int64_t> threads) {
    // The values go into the struct by position, so they must follow its field order. rows,
    // matchedPeople and unmatchedRows share one type, and swapping them would still compile.
    return {codeMatched,   rows,
            matchedPeople, unmatchedRows,
            kind,          peopleWithNewEvidence.value_or(codeMatched ? matchedPeople : 0),
            needsFullRead, std::move(rankCheck),
            threads};
}

// False without an import or without an asOf date. The comparison is strict: an age of exactly
// 604800 seconds is not stale, 604801 is. An asOf later than now gives a negative age, so it is
// not stale either.
bool HeadStartStatus::isStale(Date now) const {
    return imported && asOf && now.secondsSince1970 - asOf->secondsSince1970 > staleAfterSeconds;
}

namespace {

using namespace recordform;

// The kinds handed to the codec of "kind" below; a new preview kind has to be added here too.
inline constexpr std::array<HeadStartPreview::Kind, 3> allPreviewKinds{
    HeadStartPreview::Kind::full, HeadStartPreview::Kind::delta, HeadStartPreview::Kind::legacy};

const Form<ContactsImportSummary> contactsForm{
    {"access", &ContactsImportSummary::access, enumeration<allContactsAccess>},
    {"incremental", &ContactsImportSummary::incremental, flag},
    {"people", &ContactsImportSummary::people, integer},
    {"cards", &ContactsImportSummary::cards, integer},
    {"containers", &ContactsImportSummary::containers, integer},
    {"handles", &ContactsImportSummary::handles, integer},
    {"excluded", &ContactsImportSummary::excluded, integer},
    {"duplicateCandidates", &ContactsImportSummary::duplicateCandidates, integer},
    {"milliseconds", &ContactsImportSummary::milliseconds, real},
};

// A summary without "eventsWithoutMember" still reads, with that count at its default; the other
// keys have no such rule.
const Form<CalendarImportSummary> calendarForm{
    {"access", &CalendarImportSummary::access, enumeration<allCalendarAccess>},
    {"events", &CalendarImportSummary::events, integer},
    {"distinctAttendees", &CalendarImportSummary::distinctAttendees, integer},
    {"matchedByEmail", &CalendarImportSummary::matchedByEmail, integer},
    {"matchedByPhone", &CalendarImportSummary::matchedByPhone, integer},
    {"matchedByFullName", &CalendarImportSummary::matchedByFullName, integer},
    {"ambiguousSkipped", &CalendarImportSummary::ambiguousSkipped, integer},
    {"singleTokenSkipped", &CalendarImportSummary::singleTokenSkipped, integer},
    {"unmatched", &CalendarImportSummary::unmatched, integer},
    {"milliseconds", &CalendarImportSummary::milliseconds, real},
    {"eventsWithoutMember", &CalendarImportSummary::eventsWithoutMember, integer,
     WhenMissing::readsAsDefault},
};

// The stored form, whose "peopleWithNewEvidence" may be missing and then follows `make`.
struct StoredImportResult {
    bool codeMatched = false;
    std::int64_t rows = 0;
    std::int64_t matchedPeople = 0;
    std::int64_t unmatchedRows = 0;
    std::optional<HeadStartPreview::Kind> kind;
    // Optional here, though a plain number in HeadStartImportResult, so that reading can tell a
    // missing count from a stored 0.
    std::optional<std::int64_t> peopleWithNewEvidence;
    bool needsFullRead = false;
    std::optional<RankCheck> rankCheck;
    std::optional<std::int64_t> threads;
};

// "needsFullRead" needs the rule for a missing key because its field is a plain bool.
// "peopleWithNewEvidence" has no such rule: its absence must reach `make` as an empty optional,
// not as 0.
const Form<StoredImportResult> importResultForm{
    {"codeMatched", &StoredImportResult::codeMatched, flag},
    {"rows", &StoredImportResult::rows, integer},
    {"matchedPeople", &StoredImportResult::matchedPeople, integer},
    {"unmatchedRows", &StoredImportResult::unmatchedRows, integer},
    {"kind", &StoredImportResult::kind, enumeration<allPreviewKinds>},
    {"peopleWithNewEvidence", &StoredImportResult::peopleWithNewEvidence, integer},
    {"needsFullRead", &StoredImportResult::needsFullRead, flag, WhenMissing::readsAsDefault},
    {"rankCheck", &StoredImportResult::rankCheck, coded<RankCheck>},
    {"threads", &StoredImportResult::threads, integer},
};

// A record with just "imported" reads with no asOf and both other flags false, and isStale() is
// then false for it.
const Form<HeadStartStatus> statusForm{
    {"imported", &HeadStartStatus::imported, flag},
    {"asOf", &HeadStartStatus::asOf, wireDate},
    {"windowed", &HeadStartStatus::windowed, flag, WhenMissing::readsAsDefault},
    {"lastWasDelta", &HeadStartStatus::lastWasDelta, flag, WhenMissing::readsAsDefault},
};

}  // namespace

void to_json(Json& json, ContactsAccess access) {
    enumeration<allContactsAccess>.write(json, access);
}

void from_json(const Json& json, ContactsAccess& access) {
    access = enumeration<allContactsAccess>.read(json);
}

void to_json(Json& json, CalendarAccess access) {
    enumeration<allCalendarAccess>.write(json, access);
}

void from_json(const Json& json, CalendarAccess& access) {
    access = enumeration<allCalendarAccess>.read(json);
}

void to_json(Json& json, ImportPhase phase) {
    // The array of phases in running order also serves as the codec's list of values, so a new
    // phase must be added there to be covered in JSON.
    enumeration<importPhasesInOrder>.write(json, phase);
}

void from_json(const Json& json, ImportPhase& phase) {
    phase = enumeration<importPhasesInOrder>.read(json);
}

void to_json(Json& json, const ContactsImportSummary& summary) {
    contactsForm.write(json, summary);
}

void from_json(const Json& json, ContactsImportSummary& summary) {
    summary = contactsForm.read(json);
}

void to_json(Json& json, const CalendarImportSummary& summary) {
    calendarForm.write(json, summary);
}

void from_json(const Json& json, CalendarImportSummary& summary) {
    summary = calendarForm.read(json);
}

void to_json(Json& json, const HeadStartImportResult& r) {
    // Filled by position, so the order must follow the fields of StoredImportResult. The count
    // becomes a present optional, so it is written even when it is 0.
    importResultForm.write(
        json, StoredImportResult{r.codeMatched, r.rows, r.matchedPeople, r.unmatchedRows, r.kind,
                                 r.peopleWithNewEvidence, r.needsFullRead, r.rankCheck, r.threads});
}

void from_json(const Json& json, HeadStartImportResult& result) {
    // Read into the stored struct first, because the default depends on two other fields and can
    // be worked out just when the whole record is known. With "codeMatched" true, "matchedPeople"
    // 5 and no count, the result has 5; writing it again stores that 5 outright.
    StoredImportResult s = importResultForm.read(json);
    result = HeadStartImportResult::make(s.codeMatched, s.rows, s.matchedPeople, s.unmatchedRows, s.kind,
                                         s.peopleWithNewEvidence, s.needsFullRead, std::move(s.rankCheck),
                                         s.threads);
}

void to_json(Json& json, const HeadStartStatus& status) {
    statusForm.write(json, status);
}

// The whole status is replaced, not merged: an earlier lastWasDelta of true becomes false when the
// JSON lacks the key.
void from_json(const Json& json, HeadStartStatus& status) {
    status = statusForm.read(json);
}

}  // namespace plimsy
