// The reconnect state that travels in a sync: the phone's snapshot of its Reconnect list in a
// push, and the answers given on the Mac (with the Mac's outreach book) in a delta; plus the
// rules each Mac answer carries and the candidates the Mac lists from the phone's snapshot.
//
// Every record has short JSON keys of its own; keys a record does not list are ignored.
// Dates are written as the carrying coder writes them (milliseconds since 1970 on the wire
// and in the Mac's mirror file).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/outreach/outreach_book.h"
#include "people/outreach/reconnect_everywhere_records.h"
#include "people/outreach/reconnect_subject.h"
#include "people/reconnect/reconnect_cycle.h"
#include "people/reconnect/reconnect_records.h"

namespace plimsy {

struct SyncReconnectAct;

// One row of the phone's Reconnect list: "s", "p", "at", "sd" and "o" (the last two only when
// present).
struct SyncReconnectRow {
    ReconnectSubject subject;
    ReconnectPrompt prompt;
    Date at;
    std::optional<ReconnectSide> side;
    std::optional<bool> out;

    SyncReconnectRow() = default;
    SyncReconnectRow(ReconnectSubject subject, ReconnectPrompt prompt, Date at,
                     std::optional<ReconnectSide> side, std::optional<bool> out)
        : subject(std::move(subject)), prompt(std::move(prompt)), at(at), side(side), out(out) {}
    // From a candidate: `out` is true when the candidate is out, else absent.
    explicit SyncReconnectRow(const ReconnectCandidate& candidate);

    // Out only when `out` is true.
    ReconnectCandidate candidate() const;

    bool operator==(const SyncReconnectRow&) const = default;
};

// What the phone knows of one person's recent Reconnect activity: "la", "na", "su".
struct SyncReconnectFacts {
    std::optional<Date> lastActed;
    std::optional<bool> noAnswer;
    std::optional<Date> snoozedUntil;

    SyncReconnectFacts() = default;
    // A false noAnswer is stored as absent.
    SyncReconnectFacts(std::optional<Date> lastActed, bool noAnswer, std::optional<Date> snoozedUntil)
        : lastActed(lastActed),
          noAnswer(noAnswer ? std::optional<bool>(true) : std::nullopt),
          snoozedUntil(snoozedUntil) {}

    bool operator==(const SyncReconnectFacts&) const = default;
};

// A cycle reduced to what the Mac shows: "id", "n", "w" (its lost-touch weeks).
struct SyncReconnectCycle {
    std::string id;
    std::string name;
    std::int64_t weeks = 0;

    SyncReconnectCycle() = default;
    SyncReconnectCycle(std::string id, std::string name, std::int64_t weeks)
        : id(std::move(id)), name(std::move(name)), weeks(weeks) {}
    explicit SyncReconnectCycle(const ReconnectCycle& cycle);

    // The cycle the Mac shows: id, name and lost-touch weeks from the wire, every other field
    // at its fixed value (a daily cycle of 3 at 18:00 over the default rings and pulls, with a
    // new random id for its one time).
    ReconnectCycle cycle() const;

    bool operator==(const SyncReconnectCycle&) const = default;
};

// The phone's snapshot, in its push. "at" is required; every other key reads as empty or
// absent when missing.
struct SyncReconnectFromPhone {
    Date syncedAt;
    bool running = false;
    std::vector<SyncReconnectRow> rows;
    std::vector<SyncReconnectCycle> cycles;
    std::map<std::string, SyncReconnectFacts> facts;
    std::vector<std::string> off;  // sorted by the constructor
    std::optional<Date> next;      // passed on unchanged; nothing here reads it
    OutreachBook book;
    std::vector<std::string> done;  // sorted by the constructor
    std::optional<std::map<std::string, std::vector<std::string>>> keys;

    SyncReconnectFromPhone() = default;
    // Stores every argument; `off` and `done` sorted ascending.
    SyncReconnectFromPhone(
        Date syncedAt, bool running, std::vector<SyncReconnectRow> rows,
        std::vector<SyncReconnectCycle> cycles, std::map<std::string, SyncReconnectFacts> facts,
        std::vector<std::string> off, std::optional<Date> next, OutreachBook book,
        std::vector<std::string> done,
        std::optional<std::map<std::string, std::vector<std::string>>> keys = std::nullopt);

    // Every person id the snapshot names: person subjects of the rows, the keys of `facts`, the
    // entries of `off`, and the book's members with a "p:" key and a non-empty id.
    std::set<std::string> namedPeople() const;
    // A copy whose `keys` holds, for each named person and each id of `also`, that person's
    // non-empty key list from `keys`, sorted; present even when empty.
    SyncReconnectFromPhone keyed(const std::map<std::string, std::vector<std::string>>& keys,
                                 const std::set<std::string>& also) const;

    // The rows the acts do not hide, in order: any act but a removal hides every row of its
    // subject; a removal with a prompt hides the row of that subject and prompt.
    std::vector<ReconnectCandidate> rowsMinus(const std::vector<SyncReconnectAct>& acts) const;
    // What the Mac's Reconnect page lists: the remaining cycle and reason rows (only while
    // running), then the book's topic candidates that no act hides, that are not kept `off`
    // and that `include` admits.
    std::vector<ReconnectCandidate> macCandidates(
        const std::vector<SyncReconnectAct>& acts, const OutreachBook& book, Date now,
        const Calendar& calendar, const std::function<bool(const ReconnectSubject&)>& include) const;

    bool operator==(const SyncReconnectFromPhone&) const = default;
};

// One answer given on the Mac: "id", "s", "k", "p", "d", "at".
struct SyncReconnectAct {
    enum class Kind { messageDone, callAnswered, callNoAnswer, linkedInSent, snooze, remove };

    // What an act does on the phone; never coded.
    struct Effect {
        enum class Kind { outcome, snooze, removeCycle, clearReason, removeTopic, none };

        Kind kind = Kind::none;
        ReconnectOutcome outcome = ReconnectOutcome::write;  // for outcome
        std::int64_t days = 0;                               // for snooze
        std::string text;                                    // for the three removals

        static Effect of(ReconnectOutcome outcome) { return {Kind::outcome, outcome, 0, {}}; }
        static Effect snoozeFor(std::int64_t days) {
            return {Kind::snooze, ReconnectOutcome::write, days, {}};
        }
        static Effect removing(Kind kind, std::string text) {
            return {kind, ReconnectOutcome::write, 0, std::move(text)};
        }
        static Effect nothing() { return {}; }

        bool operator==(const Effect&) const = default;
    };

    std::string id;
    ReconnectSubject subject;
    Kind kind = Kind::messageDone;
    std::optional<ReconnectPrompt> prompt;
    std::optional<std::int64_t> days;
    Date at;

    SyncReconnectAct() = default;
    SyncReconnectAct(std::string id, ReconnectSubject subject, Kind kind,
                     std::optional<ReconnectPrompt> prompt, std::optional<std::int64_t> days, Date at)
        : id(std::move(id)),
          subject(std::move(subject)),
          kind(kind),
          prompt(std::move(prompt)),
          days(days),
          at(at) {}

    Effect effect() const;
    // True when the phone's own last action on the subject is strictly later than the act.
    bool phoneWins(std::optional<Date> phoneActedAt) const;

    bool operator==(const SyncReconnectAct&) const = default;
};

// "md", "ca", "cn", "ls", "sz", "rm".
std::string_view rawValue(SyncReconnectAct::Kind kind);
std::optional<SyncReconnectAct::Kind> syncReconnectActKindFromRawValue(std::string_view raw);
inline constexpr SyncReconnectAct::Kind allSyncReconnectActKinds[] = {
    SyncReconnectAct::Kind::messageDone,  SyncReconnectAct::Kind::callAnswered,
    SyncReconnectAct::Kind::callNoAnswer, SyncReconnectAct::Kind::linkedInSent,
    SyncReconnectAct::Kind::snooze,       SyncReconnectAct::Kind::remove};

// The Mac's answers for the phone, in its delta: "a" (acts), "b" (the Mac's book).
struct SyncReconnectFromMac {
    std::vector<SyncReconnectAct> acts;  // by `at`, then by id
    OutreachBook book;

    SyncReconnectFromMac() = default;
    // Stores the book as given and the acts sorted by `at`, equal times by id.
    SyncReconnectFromMac(std::vector<SyncReconnectAct> acts, OutreachBook book);

    bool isEmpty() const { return acts.empty() && book.isEmpty(); }

    bool operator==(const SyncReconnectFromMac&) const = default;
};

void to_json(nlohmann::json& json, const SyncReconnectRow& row);
void from_json(const nlohmann::json& json, SyncReconnectRow& row);
void to_json(nlohmann::json& json, const SyncReconnectFacts& facts);
void from_json(const nlohmann::json& json, SyncReconnectFacts& facts);
void to_json(nlohmann::json& json, const SyncReconnectCycle& cycle);
void from_json(const nlohmann::json& json, SyncReconnectCycle& cycle);
void to_json(nlohmann::json& json, const SyncReconnectFromPhone& snapshot);
void from_json(const nlohmann::json& json, SyncReconnectFromPhone& snapshot);
void to_json(nlohmann::json& json, const SyncReconnectAct& act);
void from_json(const nlohmann::json& json, SyncReconnectAct& act);
void to_json(nlohmann::json& json, const SyncReconnectFromMac& fromMac);
void from_json(const nlohmann::json& json, SyncReconnectFromMac& fromMac);

}  // namespace plimsy
