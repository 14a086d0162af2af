// Group chats of a head-start bundle turned back into people: the thread join decides, for
// every salted member key of every bundle thread, whether it belongs to exactly one card and
// counts the reasons when it does not. Also the people model's record of a joined group chat,
// with its pin rule, member standing, list order and names line.
//
// Everything here is plain values and pure functions; any thread may call them.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/handles/normalized_handle.h"
#include "people/headstart/head_start_bundle.h"
#include "people/orbit/kind_rules.h"
#include "people/orbit/suggestion.h"
#include "signals/headstart/crew_member.h"

namespace plimsy {

// One candidate card of a thread join.
struct ThreadJoinCard {
    // In this order; shown and hidden cards are people.
    enum class Standing { shown, hidden, notAPerson, membersOwn };

    std::string id;                          // the person id the join gives for this card
    std::vector<NormalizedHandle> handles;   // only `value` is read, normalised again
    std::optional<std::string> fullNameKey;  // NameNormalizer::fullNameKey; one person's cards share it
    Standing standing = Standing::shown;
    std::optional<std::int64_t> rank;  // lower first among one person's cards; absent ranks last

    bool isPerson() const { return standing == Standing::shown || standing == Standing::hidden; }
    bool operator==(const ThreadJoinCard&) const = default;
};

struct JoinedThread;

// Counters of member keys, by what the join made of each.
struct ThreadJoinReasons {
    std::int64_t matched = 0;            // exactly one card had the key
    std::int64_t resolvedSameName = 0;   // several person cards, all of one full name
    std::int64_t resolvedOnePerson = 0;  // several cards, only one of them a person
    std::int64_t noCard = 0;             // no card had the key
    std::int64_t onTwoOrMoreCards = 0;   // the key stayed ambiguous
    std::int64_t membersOwnHandle = 0;   // the key is the user's own

    std::int64_t unmatched() const { return noCard + onTwoOrMoreCards; }
    std::int64_t resolved() const { return resolvedSameName + resolvedOnePerson; }

    ThreadJoinReasons operator+(const ThreadJoinReasons& other) const;
    bool operator==(const ThreadJoinReasons&) const = default;

    // The field-by-field sum of the reasons of every joined thread.
    static ThreadJoinReasons total(const std::vector<JoinedThread>& joined);
};

// The join of one bundle thread.
struct JoinedThread {
    HeadStartBundle::Thread thread;   // as given
    std::vector<std::string> people;  // card ids, each once, in the order first resolved
    std::int64_t unmatched = 0;       // reasons.noCard + reasons.onTwoOrMoreCards
    ThreadJoinReasons reasons;

    bool operator==(const JoinedThread&) const = default;
};

// The six field names as keys; all six required when read (JsonError otherwise).
void to_json(nlohmann::json& json, const ThreadJoinReasons& reasons);
void from_json(const nlohmann::json& json, ThreadJoinReasons& reasons);

namespace HeadStartJoin {

// One JoinedThread per bundle thread, in the order given. Card handles and own handles are
// normalised (HandleKey::normalize) and keyed under `salt` once per call; a member key that is
// one of `own` counts as the user's own even when cards carry it. Never fails.
std::vector<JoinedThread> threads(const std::vector<HeadStartBundle::Thread>& threads,
                                  const std::string& salt, const std::vector<ThreadJoinCard>& cards,
                                  const std::set<NormalizedHandle>& own);

// The same with each (id, handles) pair as a shown card without full-name key or rank, so a
// key on two people always stays unmatched.
std::vector<JoinedThread> threads(
    const std::vector<HeadStartBundle::Thread>& threads, const std::string& salt,
    const std::vector<std::pair<std::string, std::vector<NormalizedHandle>>>& people,
    const std::set<NormalizedHandle>& own);

}  // namespace HeadStartJoin

// A joined group chat as the people model keeps it.
struct GroupThread {
    // A member's standing in a thread, in this order.
    enum class Standing { shown, realPerson, notAPerson };

    std::string id;
    std::optional<std::string> name;
    std::vector<CrewMember> members;  // members that are people of the store, in order
    std::int64_t notInContacts = 0;
    std::int64_t hidden = 0;
    std::vector<CrewMember> alsoNamed;
    std::optional<Date> lastAt;
    std::int64_t msgs90d = 0;
    bool pinned = false;  // the effective pin
    bool pinnedOnMac = false;
    bool pinnedOnPhone = false;
    bool unpinnedOnPhone = false;  // the phone unpinned over a Mac pin

    GroupThread() = default;
    // `pinned` is the Mac pin. The effective pin is the phone's pin, or the Mac pin when the
    // phone did not unpin; a phone unpin is dropped beside a phone pin.
    GroupThread(std::string id, std::optional<std::string> name, std::vector<CrewMember> members,
                std::int64_t notInContacts, std::int64_t hidden, std::vector<CrewMember> alsoNamed,
                std::optional<Date> lastAt, std::int64_t msgs90d, bool pinned, bool pinnedOnPhone,
                bool unpinnedOnPhone);

    std::vector<std::string> memberIDs() const;
    // members + alsoNamed + notInContacts + hidden.
    std::int64_t peopleCount() const;

    // No exclusion: realPerson when the flags hold remembered, doNotContact or markedAsMe,
    // else shown. Excluded as the user's own handle: realPerson; for any other reason: notAPerson.
    static Standing standing(std::optional<ExclusionReason> excluded, PersonFlags flags);

    bool operator==(const GroupThread&) const = default;
};

// The twelve field names as keys, dates as ISO-8601 text; "name" and "lastAt" left out when
// absent and optional when read, the rest required. The four pin fields are read as stored.
void to_json(nlohmann::json& json, const GroupThread& thread);
void from_json(const nlohmann::json& json, GroupThread& thread);

namespace GroupThreadOrdering {

// Whether a comes before b: pinned first; then the later lastAt (none counts as infinitely
// old); then more msgs90d; then differing names by the file browser's comparison (case
// ignored, digits as numbers; an absent name counts as empty); then the smaller id.
bool before(const GroupThread& a, const GroupThread& b);

// The short names of members then alsoNamed; of the first 15 the non-empty ones joined with
// ", ", then " +<n> more" for the named entries not shown. Empty when none has a name.
std::string namesLine(const GroupThread& thread);

}  // namespace GroupThreadOrdering

}  // namespace plimsy
