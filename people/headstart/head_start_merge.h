// The phone's stored head-start base and the folding of new bundles into it: a full bundle
// replaces the base, a delta replaces whole rows of a base of the same pairing, and a delta
// for another pairing (or no base) asks for a full read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/json.h"
#include "people/headstart/head_start_bundle.h"
#include "people/headstart/head_start_file.h"
#include "people/model/signal_totals.h"

namespace plimsy {

// JSON (unlike the bundle) uses the field names: "fingerprint", "nonce", "salt", "generatedAt",
// "rows" (an object from row key to a row in the bundle's row form); all required.
struct HeadStartBase {
    std::string fingerprint;
    std::string nonce;
    std::string salt;
    std::string generatedAt;  // the last folded bundle's generated_at, as written there
    std::map<std::string, HeadStartBundle::Row> rows;

    bool operator==(const HeadStartBase&) const = default;

    // The rows as join rows, ordered by row key.
    std::vector<HeadStartJoinRow> joinRows() const;

    json::Json json() const;
    // Throws json::JsonError when a key is missing or a value is of the wrong type.
    static HeadStartBase fromJson(const json::Json& value);
    std::string encoded() const;
    static HeadStartBase decode(std::string_view data);
};

namespace HeadStartMerge {

struct Outcome {
    enum class Kind { applied, needsFullRead };
    Kind kind = Kind::needsFullRead;
    std::optional<HeadStartBase> base;  // applied only
    std::int64_t changedRows = 0;       // applied only: rows new or different

    static Outcome applied(HeadStartBase base, std::int64_t changedRows) {
        return Outcome{Kind::applied, std::move(base), changedRows};
    }
    static Outcome needsFullRead() { return Outcome{}; }

    bool operator==(const Outcome&) const = default;
};

// Folds a validated bundle keyed under the salt onto the base (if any). Never fails.
Outcome apply(const HeadStartBundle& bundle, std::string_view salt, const std::optional<HeadStartBase>& base);

// People of `after` who are new or whose evidence (calls, callsOut, msgs, msgsFromMe, msgs90d
// with absent as 0, groupChats, lastAt, macCreatedAt) changed.
std::int64_t peopleWithNewEvidence(const std::map<std::string, SignalTotals>& before,
                                   const std::map<std::string, SignalTotals>& after);

}  // namespace HeadStartMerge

}  // namespace plimsy
