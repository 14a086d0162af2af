// The phone's record of its sync with the Mac: which pairing it belongs to, the Mac mirror's
// epoch and push number it last saw, the digest of every record the Mac took in, and the
// last figures the Mac sent. From it the phone builds each push with only what changed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/sync/book_counts.h"
#include "people/sync/records/sync_linkedin_ledger.h"
#include "people/sync/records/sync_phone_records.h"
#include "people/sync/sync_messages.h"

namespace plimsy {

struct SyncPhoneLedger {
    std::optional<std::string> fingerprint;    // handle-salt fingerprint of the pairing
    std::optional<std::string> macMark;        // the last Mac mark the phone settled
    std::optional<std::string> epoch;          // the Mac mirror's epoch that seq and acked belong to
    std::int64_t seq = 0;                      // the last push the Mac took in that epoch
    std::map<std::string, std::string> acked;  // record key to the digest the Mac took in
    std::optional<std::vector<std::string>> macCardKeys;
    std::optional<std::string> contactKeysDigest;
    std::optional<SyncCounts> mirrorCounts;
    std::optional<Date> lastPullAt;
    std::optional<Date> lastMacDataAt;  // generatedAt of the last settled delta
    std::optional<SyncLinkedInLedger> linkedIn;
    std::optional<std::string> heldDigest;  // digest of the held keys last sent
    std::optional<BookCounts> bookCounts;

    // A push and the digests of what it describes, to store in `acked` once it is taken.
    struct Push {
        SyncPush push;
        std::map<std::string, std::string> acked;
    };

    // The records as a push may carry them: a name keeps its full name only when it names a
    // placed person (the smallest key of some placement); present labels keep only records with
    // an id and something in them. Everything else passes unchanged.
    static SyncItems entries(const SyncItems& items);

    // The next push: the reduced records whose digest differs from what the Mac took in (all of
    // them when the epoch is another), and removals for keys the Mac took in that are gone:
    // tombstones for placements, flags and names, for crews only while crews are carried,
    // label ids only while labels are carried; stars are never removed. Reads the ledger
    // without changing it.
    Push push(const SyncItems& current, const std::string& epoch, Date now, const SyncCounts& counts) const;

    bool operator==(const SyncPhoneLedger&) const = default;
};

// Keys equal the field names. "seq" and "acked" are always written and required; every other
// key is written only when present and reads as absent when missing or null. Dates in the sync
// form (milliseconds since 1970).
void to_json(nlohmann::json& json, const SyncPhoneLedger& ledger);
void from_json(const nlohmann::json& json, SyncPhoneLedger& ledger);

}  // namespace plimsy
