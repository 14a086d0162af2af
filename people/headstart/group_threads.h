// Group chats of a head-start bundle turned back into people: the thread join decides, for
// every salted member key of every bundle thread, whether it belongs to exactly one card and
// counts the reasons when it does not (people/headstart/thread_join_reasons.h). Also the list
// order and names line of the people model's joined group chats (people/headstart/group_thread.h).
//
// Everything here is plain values and pure functions; any thread may call them.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "people/handles/normalized_handle.h"
#include "people/headstart/group_thread.h"
#include "people/headstart/head_start_bundle.h"
#include "people/headstart/thread_join_reasons.h"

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
