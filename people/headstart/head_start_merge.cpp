/*
 * Keeps the rows known for a pairing as a base and folds new bundles into it. A bundle without
 * since replaces the base; one with since is laid over a base of the same pairing, and lacking
 * that the outcome asks for a full read. apply returns the new base and leaves the old one
 * unchanged, so keeping the result is up to the caller. joinRows gives the rows in the form
 * HeadStartJoin::join takes.
 */
#include "people/headstart/head_start_merge.h"

#include <tuple>

#include "people/headstart/head_start_json.h"
#include "people/sync/record_form.h"

namespace plimsy {

using headstart::Json;

std::vector<HeadStartJoinRow> HeadStartBase::joinRows() const {
    std::vector<HeadStartJoinRow> out;
    out.reserve(rows.size());
    // The map is ordered by key already.
    for (const auto& [key, row] : rows) out.emplace_back(row);
    return out;
}

namespace {

void writeRow(Json& out, const HeadStartBundle::Row& row) {
    out = row.json();
}

// Turns the bundle's Refusal into a JsonError, so a bad row fails the reading of a base in the
// same way as other bad JSON.
HeadStartBundle::Row readRow(const Json& value) {
    try {
        return HeadStartBundle::Row::fromJson(value);
    } catch (const HeadStartBundle::Refusal&) {
        throw json::JsonError("json: bad value for rows");
    }
}

// Rows in the bundle's own form, which the bundle declares.
constexpr recordform::Coding<HeadStartBundle::Row> rowCoding{&writeRow, &readRow};

// These names are the stored keys; after a rename, bases already written no longer match.
const recordform::Form<HeadStartBase> baseForm{
    {"fingerprint", &HeadStartBase::fingerprint, recordform::text},
    {"nonce", &HeadStartBase::nonce, recordform::text},
    {"salt", &HeadStartBase::salt, recordform::text},
    {"generatedAt", &HeadStartBase::generatedAt, recordform::text},
    {"rows", &HeadStartBase::rows, recordform::textMap<rowCoding>},
};

}  // namespace

Json HeadStartBase::json() const {
    Json out;
    baseForm.write(out, *this);
    return out;
}

HeadStartBase HeadStartBase::fromJson(const Json& value) {
    return baseForm.read(value);
}

std::string HeadStartBase::encoded() const {
    return json::encode(json());
}

HeadStartBase HeadStartBase::decode(std::string_view data) {
    return fromJson(json::decode(data));
}

namespace HeadStartMerge {

namespace {

// An absent msgs90d compares as 0, so going from absent to 0 is not new evidence. macLastMsgAt is
// not part of the tuple, so a change in that day alone does not count.
auto evidence(const SignalTotals& totals) {
    return std::make_tuple(totals.calls, totals.callsOut, totals.msgs, totals.msgsFromMe,
                           totals.msgs90d.value_or(0), totals.groupChats, totals.lastAt, totals.macCreatedAt);
}

// The values are matched to the members by position, and the first three are all strings, so a
// swapped pair would still compile.
HeadStartBase baseOf(const HeadStartBundle& bundle, std::string_view salt,
                     std::map<std::string, HeadStartBundle::Row> rows) {
    return HeadStartBase{bundle.salt_fingerprint, bundle.pairing_nonce, std::string(salt),
                         bundle.generated_at, std::move(rows)};
}

}  // namespace

Outcome apply(const HeadStartBundle& bundle, std::string_view salt,
              const std::optional<HeadStartBase>& base) {
    if (!bundle.since) {
        std::map<std::string, HeadStartBundle::Row> rows;
        // When a key repeats, the last row wins.
        for (const HeadStartBundle::Row& row : bundle.rows) rows[row.h] = row;
        return Outcome::applied(baseOf(bundle, salt, std::move(rows)),
                                static_cast<std::int64_t>(bundle.rows.size()));
    }
    // Both fingerprint and nonce must match, since rows keyed under different salts cannot be
    // matched to each other by key.
    if (!base || base->fingerprint != bundle.salt_fingerprint || base->nonce != bundle.pairing_nonce)
        return Outcome::needsFullRead();
    // Starts from a copy, so rows the delta does not mention stay; a delta can add or replace rows
    // but not remove them.
    std::map<std::string, HeadStartBundle::Row> rows = base->rows;
    std::int64_t changed = 0;
    for (const HeadStartBundle::Row& row : bundle.rows) {
        auto found = rows.find(row.h);
        // An identical row is not counted. Over a base of five rows, a delta with one equal, one
        // altered and one new row gives six rows and a count of 2.
        if (found != rows.end() && found->second == row) continue;
        rows[row.h] = row;
        ++changed;
    }
    // Takes the delta's generated_at, so the base's date is replaced even when nothing changed.
    return Outcome::applied(baseOf(bundle, salt, std::move(rows)), changed);
}

std::int64_t peopleWithNewEvidence(const std::map<std::string, SignalTotals>& before,
                                   const std::map<std::string, SignalTotals>& after) {
    std::int64_t count = 0;
    for (const auto& [id, totals] : after) {
        auto found = before.find(id);
        // Someone missing from before counts even with totals of zero; someone found only in
        // before is not counted.
        if (found == before.end() || evidence(found->second) != evidence(totals)) ++count;
    }
    return count;
}

}  // namespace HeadStartMerge

}  // namespace plimsy
