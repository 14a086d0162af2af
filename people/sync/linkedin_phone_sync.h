// The phone's side of the LinkedIn sync: building the LinkedIn part of its hello from its store
// and its ledger, and applying the Mac's LinkedIn delta to its store while settling that ledger.
// The ledger remembers per row what both sides last agreed on; the hello sends every difference
// (again and again until the Mac lists it as taken), and only a taken item moves into the ledger.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "people/base/date.h"
#include "people/linkedin/linkedin_row.h"
#include "people/linkedin/linkedin_store.h"
#include "people/sync/records/sync_linkedin_ledger.h"
#include "people/sync/sync_linkedin_messages.h"

namespace plimsy::LinkedInPhoneSync {

// A row's match and archived flag, as the ledger remembers it: "a" or "-", "|", the match's
// letter ("l", "c", "r" or "-"), "|", the person id.
struct State {
    LinkedInMatch match;
    bool archived = false;

    static State of(const LinkedInRow& row) { return {row.match, row.archived}; }
    // Never fails: an absent text, or one of any other shape, reads as no match, not archived.
    static State fromLedgerText(const std::optional<std::string>& text);
    std::string ledgerText() const;
    bool isBlank() const { return match.kind == LinkedInMatch::Kind::none && !archived; }

    bool operator==(const State&) const = default;
};

// What one delta application brought into the store.
struct Landed {
    std::int64_t rows = 0;
    std::int64_t answers = 0;
    std::int64_t unmatched = 0;  // person answers no single phone person could be found for
    std::int64_t places = 0;
    std::int64_t updates = 0;
    std::int64_t tags = 0;

    bool operator==(const Landed&) const = default;
};

// The Mac sent the row as likely or confirmed, and its keys named nobody on the phone.
bool matchUnresolved(const SyncLinkedInRow& wire, const LinkedInRow& row);

using KeysOf =
    std::function<std::map<std::string, std::vector<std::string>>(const std::vector<std::string>&)>;
using ResolveAll = std::function<std::vector<std::string>(const std::vector<std::string>&)>;
using ResolveOne = std::function<std::optional<std::string>(const std::vector<std::string>&)>;

struct HelloResult {
    SyncLinkedInHello hello;
    SyncLinkedInLedger ledger;  // the given one with this hello's items in flight
};

struct ApplyResult {
    SyncLinkedInLedger ledger;
    Landed landed;
};

// Reads the store's rows, then (only when needed, once) the keys of the people named by new
// samePerson or notThem answers, then its saved line entries. Writes nothing.
HelloResult hello(LinkedInStoring& store, const std::optional<SyncLinkedInLedger>& ledger, Date now,
                  const KeysOf& keysOf);

// Writes the delta into the store and settles the ledger. A store error other than
// LinkedInStoreUnsupported from a setter ends the call; what the store took stays.
ApplyResult apply(const SyncLinkedInDelta& delta, LinkedInStoring& store,
                  const std::optional<SyncLinkedInLedger>& ledger, const ResolveAll& resolveAll);
// The same with a lookup that finds at most one person per key list.
ApplyResult applyResolvingOne(const SyncLinkedInDelta& delta, LinkedInStoring& store,
                              const std::optional<SyncLinkedInLedger>& ledger, const ResolveOne& resolve);

}  // namespace plimsy::LinkedInPhoneSync
