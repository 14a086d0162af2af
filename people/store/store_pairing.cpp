// The pairing code the Mac seals its head-start files with, and a look into a received file
// before it is imported.
#include "people/headstart/head_start_file.h"
#include "people/headstart/head_start_incoming.h"
#include "people/headstart/head_start_join.h"
#include "people/headstart/head_start_merge.h"
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {

namespace store_pairing_detail {

// The values are matched by position, so their order must follow the constructor's. Two counts
// swapped here could still compile and would give wrong totals.
HeadStartJoinRow joinRowOf(const HeadStartBundle::Row& row) {
    return HeadStartJoinRow(row.h, row.calls, row.calls_out, row.msgs, row.msgs_me, row.msgs_90d,
                            row.group_chats, row.last_at, row.created_at, row.last_msg_at);
}

}  // namespace store_pairing_detail

// Adds the member's own handles to the people's: those in the seed's member record and those of
// each person marked as me. It takes no lock, so the caller must hold mutex_. Without a seed the
// own list is empty.
InMemoryOrbitRepository::PeopleHandles InMemoryOrbitRepository::peopleHandlesWithOwn() const {
    PeopleHandles handles{peopleHandlesBody(), {}};
    if (!seed_) return handles;
    // A copy, so the inserts below leave the seed unchanged. As a set it also merges a handle that
    // appears both in the member record and on a marked person.
    std::set<NormalizedHandle> own = seed_->member.ownHandles;
    for (const auto& id : seed_->ids) {
        if (!seed_->markedSelf.contains(id)) continue;
        const auto record = seed_->records.find(id);
        if (record == seed_->records.end()) continue;
        for (const auto& handle : record->second.handles()) own.insert(handle);
    }
    handles.own.assign(own.begin(), own.end());
    return handles;
}

// Expects mutex_ to be held, so that pairAgain and previewHeadStart can use it inside their own
// lock. The code is made on the first call and stays the same until pairAgain replaces it.
PairingStatus InMemoryOrbitRepository::pairingBody() {
    if (!pairingCode_) pairingCode_ = Pairing::generateCode();
    return PairingStatus{*pairingCode_, code_, fullReadExpected_};
}

PairingStatus InMemoryOrbitRepository::pairing() {
    std::lock_guard lock(mutex_);
    return pairingBody();
}

// The new code, the dropped base and the wish for a full read belong together and change under one
// lock. With macBase_ empty, baseRow finds nothing, so address choices lose that evidence until a
// base is set again.
PairingStatus InMemoryOrbitRepository::pairAgain() {
    std::lock_guard lock(mutex_);
    pairingCode_ = Pairing::generateCode();
    macBase_ = std::nullopt;
    fullReadExpected_ = true;
    return pairingBody();
}

// Tells what a file holds and whether it can be imported, without importing it. The only state it
// may change is to create a missing code. Each early return sets its verdict first, and the
// details already read stay in the preview.
HeadStartPreview InMemoryOrbitRepository::previewHeadStart(const Bytes& data) {
    std::lock_guard lock(mutex_);
    // A view into the caller's bytes, not a copy, so data must stay unchanged for the whole call.
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    const auto incoming = HeadStartIncoming::classify(text);
    HeadStartPreview preview;
    if (incoming.value == HeadStartIncoming::Case::unreadable) {
        preview.verdict = HeadStartPreview::Verdict::unreadable(incoming.reason);
        return preview;
    }
    const auto handles = peopleHandlesWithOwn();
    if (incoming.value == HeadStartIncoming::Case::legacy) {
        const auto& file = *incoming.legacy;
        // Legacy files are checked against code_, the newer ones further down against the pairing
        // code.
        if (!code_) code_ = HeadStartCode::generate();
        preview.kind = HeadStartPreview::Kind::legacy;
        preview.rows = static_cast<std::int64_t>(file.rows.size());
        preview.generatedAt = file.generatedAt();
        preview.fingerprint = file.salt_fingerprint;
        // The details above are filled in before this test, so a file from another pairing can
        // still be described. The join runs only when the fingerprints agree.
        if (HeadStartScheme::fingerprint(*code_) != file.salt_fingerprint) {
            preview.verdict = HeadStartPreview::Verdict::wrongPairing();
            return preview;
        }
        const auto joined = HeadStartJoin::join(file, *code_, handles.people, handles.own);
        preview.verdict = HeadStartPreview::Verdict::ready();
        preview.people = static_cast<std::int64_t>(joined.perPerson.size());
        return preview;
    }
    // pairingBody and not pairing(), since the lock is already held here.
    const auto status = pairingBody();
    const auto opening = incoming.opening(std::nullopt, status.code, kdfIterations_);
    // There may be no opening at all, and then there is no reason to pass on, so a fixed word is
    // used.
    if (!opening || opening->value == HeadStartOpening::Case::unreadable) {
        preview.verdict = HeadStartPreview::Verdict::unreadable(opening ? opening->reason : "unreadable");
        return preview;
    }
    // A refused file gives no bundle to read, so the details come from the opening itself.
    if (opening->value == HeadStartOpening::Case::refused) {
        preview.kind = opening->kind;
        preview.verdict = HeadStartPreview::Verdict::wrongPairing();
        preview.rows = opening->rows;
        preview.generatedAt = opening->generatedAt;
        preview.fingerprint = opening->fingerprint;
        preview.format = opening->format;
        return preview;
    }
    const auto& bundle = *opening->bundle;
    preview.kind = bundle.isDelta() ? HeadStartPreview::Kind::delta : HeadStartPreview::Kind::full;
    preview.rows = static_cast<std::int64_t>(bundle.rows.size());
    preview.generatedAt = HeadStartBundle::date(bundle.generated_at);
    preview.fingerprint = bundle.salt_fingerprint;
    preview.format = bundle.format;
    // Run only to learn whether the file fits the base held now. The outcome is not stored, so
    // macBase_ still waits for the real import.
    const auto outcome = HeadStartMerge::apply(bundle, opening->salt, macBase_);
    if (outcome.kind == HeadStartMerge::Outcome::Kind::needsFullRead) {
        preview.verdict = HeadStartPreview::Verdict::needsFullRead();
        return preview;
    }
    std::vector<HeadStartJoinRow> rows;
    rows.reserve(bundle.rows.size());
    for (const auto& row : bundle.rows) rows.push_back(store_pairing_detail::joinRowOf(row));
    // Joins the file's own rows, not the merged ones, so for a delta the people counted are those
    // the delta touches, not everyone in the base.
    const auto joined = HeadStartJoin::join(rows, opening->salt, handles.people, handles.own);
    preview.verdict = HeadStartPreview::Verdict::ready();
    preview.people = static_cast<std::int64_t>(joined.perPerson.size());
    // Left unset when the bundle has no thread list, which differs from a list with 0 threads.
    if (bundle.threads) preview.threads = static_cast<std::int64_t>(bundle.threads->size());
    return preview;
}

void InMemoryOrbitRepository::setKdfIterations(std::uint32_t iterations) {
    std::lock_guard lock(mutex_);
    kdfIterations_ = iterations;
}

}  // namespace plimsy
