/*
 * Works out what the next push must carry by comparing record digests with those in `acked`.
 * Records first pass through entries(), then push() digests the reduced set, picks the new or
 * changed ones and turns vanished keys into removals. The ledger itself stays as it is, so the
 * caller has to store the returned digests once the push is taken.
 */
#include "people/sync/records/sync_phone_ledger.h"

#include <set>

#include "people/sync/record_form.h"
#include "people/sync/sync_person_key.h"

namespace plimsy {

SyncItems SyncPhoneLedger::entries(const SyncItems& items) {
    SyncItems out = items;

    std::set<std::string> placed;
    // A placement whose keys give no id adds nothing here, so it cannot keep a full name alive.
    for (const SyncPlacement& placement : items.placements)
        if (std::optional<std::string> id = SyncPersonKey::id(placement.keys)) placed.insert(*id);

    bool strayFullName = false;
    for (const SyncName& name : items.names)
        strayFullName = strayFullName || (name.fullName && !placed.contains(name.id));
    // Losing the full name also changes the name's digest, so a person who is no longer placed has
    // the name sent again without it.
    if (strayFullName)
        for (SyncName& name : out.names)
            if (!placed.contains(name.id)) name.fullName.reset();

    if (items.labels) {
        std::vector<SyncPersonLabels> kept;
        for (const SyncPersonLabels& labels : *items.labels)
            if (!labels.isEmpty() && !labels.id.empty()) kept.push_back(labels);
        // Set even when nothing was kept: a present empty list lets push() report label ids as
        // gone, an absent one does not.
        out.labels = std::move(kept);
    }
    return out;
}

namespace {

// The records of a list whose digest the baseline does not hold under their key.
template <class Record, class KeyOf>
std::vector<Record> changed(const std::vector<Record>& records, std::string_view prefix, KeyOf idOf,
                            const std::map<std::string, std::string>& baseline) {
    std::vector<Record> out;
    for (const Record& record : records) {
        // The key must be built as SyncItems::digests() builds it, prefix then id, or unchanged
        // records would look new.
        auto held = baseline.find(std::string(prefix) + idOf(record));
        if (held == baseline.end() || held->second != record.digest()) out.push_back(record);
    }
    return out;
}

const std::string& idOf(const SyncPlacement& record) {
    return record.id;
}
const std::string& idOf(const SyncFlag& record) {
    return record.id;
}
const std::string& idOf(const SyncName& record) {
    return record.id;
}
const std::string& idOf(const SyncCrew& record) {
    return record.id;
}
const std::string& idOf(const SyncPersonLabels& record) {
    return record.id;
}
const std::string& threadOf(const SyncStar& record) {
    return record.thread;
}

}  // namespace

SyncPhoneLedger::Push SyncPhoneLedger::push(const SyncItems& current, const std::string& epoch, Date now,
                                            const SyncCounts& counts) const {
    // The parameter hides the field of the same name, hence `this->epoch`. A ledger without an
    // epoch never continues: its baseline is empty, so everything is sent and nothing is removed.
    const bool continues = this->epoch && *this->epoch == epoch;
    const std::map<std::string, std::string> none;
    const std::map<std::string, std::string>& baseline = continues ? acked : none;

    SyncItems reduced = entries(current);
    // Digested after the reduction but before the filtering, so the map covers unchanged records
    // too and matches the records as sent.
    std::map<std::string, std::string> digests = reduced.digests();

    auto byID = [](const auto& record) -> const std::string& { return idOf(record); };
    SyncItems items;
    items.placements = changed(reduced.placements, SyncRecordKey::placement, byID, baseline);
    items.stars = changed(reduced.stars, SyncRecordKey::star, threadOf, baseline);
    items.flags = changed(reduced.flags, SyncRecordKey::flag, byID, baseline);
    items.names = changed(reduced.names, SyncRecordKey::name, byID, baseline);
    if (reduced.crews) items.crews = changed(*reduced.crews, SyncRecordKey::crew, byID, baseline);
    if (reduced.labels) items.labels = changed(*reduced.labels, SyncRecordKey::labels, byID, baseline);

    // The baseline's keys come in ascending order, so tombstones come grouped by kind.
    std::vector<SyncTombstone> removed;
    std::vector<std::string> labelsRemoved;
    for (const auto& [key, digest] : baseline) {
        // The length check guards substr(2), which throws on a key shorter than two characters.
        if (digests.contains(key) || key.size() < 2) continue;
        std::string_view prefix = std::string_view(key).substr(0, 2);
        std::string id = key.substr(2);
        if (prefix == SyncRecordKey::placement) {
            removed.emplace_back(SyncTombstone::Kind::placement, id, now, SyncDevice::phone);
        } else if (prefix == SyncRecordKey::flag) {
            removed.emplace_back(SyncTombstone::Kind::flag, id, now, SyncDevice::phone);
        } else if (prefix == SyncRecordKey::name) {
            removed.emplace_back(SyncTombstone::Kind::name, id, now, SyncDevice::phone);
        } else if (prefix == SyncRecordKey::crew) {
            // When crews are not carried, no crew key is in `digests`; without this check every
            // crew in the baseline would be reported as removed.
            if (reduced.crews) removed.emplace_back(SyncTombstone::Kind::crew, id, now, SyncDevice::phone);
        } else if (prefix == SyncRecordKey::labels) {
            if (reduced.labels) labelsRemoved.push_back(id);
        }
        // A star that has gone is never removed on the Mac.
    }

    std::optional<std::vector<std::string>> labelsGone;
    if (!labelsRemoved.empty()) labelsGone = std::move(labelsRemoved);
    // With seq 7 the push is number 8 in the same epoch and 1 in another. As seq is not advanced
    // here, a push built again before the ledger is updated gets the same number.
    SyncPush push(epoch, continues ? seq + 1 : 1, std::move(items), std::move(removed), counts,
                  std::move(labelsGone));
    return {std::move(push), std::move(digests)};
}

namespace {

using namespace recordform;

// The key texts are the stored format: after renaming an optional one, older ledgers would read it
// as absent.
const recordform::Form<SyncPhoneLedger> ledgerForm{
    {"fingerprint", &SyncPhoneLedger::fingerprint, text},
    {"macMark", &SyncPhoneLedger::macMark, text},
    {"epoch", &SyncPhoneLedger::epoch, text},
    {"seq", &SyncPhoneLedger::seq, integer},
    {"acked", &SyncPhoneLedger::acked, textMap<text>},
    {"macCardKeys", &SyncPhoneLedger::macCardKeys, list<text>},
    {"contactKeysDigest", &SyncPhoneLedger::contactKeysDigest, text},
    {"mirrorCounts", &SyncPhoneLedger::mirrorCounts, coded<SyncCounts>},
    {"lastPullAt", &SyncPhoneLedger::lastPullAt, wireDate},
    {"lastMacDataAt", &SyncPhoneLedger::lastMacDataAt, wireDate},
    {"linkedIn", &SyncPhoneLedger::linkedIn, coded<SyncLinkedInLedger>},
    {"heldDigest", &SyncPhoneLedger::heldDigest, text},
    {"bookCounts", &SyncPhoneLedger::bookCounts, coded<BookCounts>},
};

}  // namespace

PLIMSY_RECORD_JSON(SyncPhoneLedger, ledgerForm)

}  // namespace plimsy
