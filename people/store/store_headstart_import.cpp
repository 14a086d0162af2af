// Taking in a head-start file from the Mac: open it under the pairing, merge a delta onto the
// rows received before, join the rows to the store's people, re-rank, and take in the group
// chats, unsaved numbers, a refresh report and the rank check the file asks for.
#include <algorithm>

#include "people/handles/handle_key.h"
#include "people/handles/handle_normalizer.h"
#include "people/headstart/head_start_file.h"
#include "people/headstart/head_start_incoming.h"
#include "people/headstart/head_start_join.h"
#include "people/repository/orbit_error.h"
#include "people/store/in_memory_orbit_repository.h"
#include "people/store/store_files.h"

namespace plimsy {

namespace store_import_detail {

HeadStartImportResult emptyResult() {
    return HeadStartImportResult{};
}

// Keeps only the digits 0 to 9, so "12-34 x5" becomes "12345" and text without digits becomes
// empty. importUnsaved() uses it for numbers the phone normalizer cannot handle.
std::string digitsOf(std::string_view number) {
    std::string digits;
    for (const char c : number) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    return digits;
}

}  // namespace store_import_detail

void InMemoryOrbitRepository::importUnsaved(const HeadStartBundle& bundle, const std::string& salt) {
    // A bundle without this list leaves the earlier rows standing, whereas a list that is present
    // but empty clears them.
    if (!bundle.unsaved) return;
    std::vector<UnsavedRow> rows;
    std::set<std::string> seen;
    for (const auto& entry : *bundle.unsaved) {
        const auto normal = HandleKey::normalize(entry.number);
        // The key is computed again from the number and the salt, and an entry whose own key
        // differs is skipped, as is one that cannot be normalized. The rest of the list is still
        // taken in.
        if (!normal || HandleKey::key(salt, *normal) != entry.h) continue;
        auto id = HandleNormalizer::phone(entry.number).value_or(store_import_detail::digitsOf(entry.number));
        // Two spellings of one number that lead to the same id count once, and the first entry
        // wins.
        if (id.empty() || !seen.insert(id).second) continue;
        UnsavedNumber number;
        number.id = std::move(id);
        number.number = entry.number;
        number.msgs = entry.msgs;
        number.msgs90d = entry.msgs_90d;
        if (entry.last_at) {
            if (auto day = DayNumber::fromIso(*entry.last_at)) {
                // Turns a day number into seconds since 1970: day 19000 becomes 1641600000, the
                // start of that day. A date that cannot be read leaves lastAt unset but keeps the
                // row.
                number.lastAt = Date::since1970(static_cast<double>(day->value) * 86400.0);
            }
        }
        rows.push_back(UnsavedRow{std::move(number), entry.threads});
    }
    unsavedRows_ = std::move(rows);
}

// Follows the same course as the bundle part of importHeadStartBody(), but keeps the joined rows
// in bookMac_, as there is no seed to hold them, and runs neither the pipeline nor a rank check.
HeadStartImportResult InMemoryOrbitRepository::importBundleWithoutSeed(const HeadStartBundle& bundle,
                                                                       const std::string& salt) {
    const auto kind = bundle.isDelta() ? HeadStartPreview::Kind::delta : HeadStartPreview::Kind::full;
    const auto rowCount = static_cast<std::int64_t>(bundle.rows.size());
    auto outcome = HeadStartMerge::apply(bundle, salt, macBase_);
    // Returns before this method has stored anything, so the rows received earlier stay in use
    // until a full file arrives.
    if (outcome.kind == HeadStartMerge::Outcome::Kind::needsFullRead) {
        HeadStartImportResult result{true, rowCount, 0, 0, kind, 0, true, std::nullopt, std::nullopt};
        return result;
    }
    const auto people = peopleHandlesBody();
    const auto joined = HeadStartJoin::join(outcome.base->joinRows(), salt, people, {});
    // The old ranks and rows must be read before bookMac_ is replaced, since the refresh report
    // and the count of people with new evidence compare before with after.
    const auto ranksBefore = currentRanks();
    const auto previous = bookMac_;
    bookMac_ = joined.perPerson;
    macBase_ = std::move(outcome.base);
    // Only a full file settles the wait for a full read; a delta leaves the flag as it is.
    if (!bundle.isDelta()) fullReadExpected_ = false;
    headStartState_ = HeadStartStatus{true, HeadStartBundle::date(bundle.generated_at).value_or(now_()), true,
                                      bundle.isDelta()};
    importThreads(bundle, salt, people);
    importUnsaved(bundle, salt);
    recordRefresh(kind, previous, joined.perPerson, ranksBefore);
    std::optional<std::int64_t> threads;
    // No value means the file had no thread list, which differs from a list with 0 threads.
    if (bundle.threads) threads = static_cast<std::int64_t>(bundle.threads->size());
    return HeadStartImportResult{true,
                                 rowCount,
                                 static_cast<std::int64_t>(joined.perPerson.size()),
                                 joined.unmatchedRows + joined.ambiguousRows,
                                 kind,
                                 HeadStartMerge::peopleWithNewEvidence(previous, joined.perPerson),
                                 false,
                                 std::nullopt,
                                 threads};
}

// Expects the lock to be held. Unreadable data throws, a file that cannot be matched to this
// pairing gives a result that says so, and the rest goes one of three ways: a bundle without a
// seed, a legacy file, or a bundle joined to the seed.
HeadStartImportResult InMemoryOrbitRepository::importHeadStartBody(std::string_view data) {
    const auto incoming = HeadStartIncoming::classify(data);
    if (incoming.value == HeadStartIncoming::Case::unreadable)
        throw OrbitError::badHeadStartFile(incoming.reason);
    std::optional<HeadStartBundle> bundle;
    std::string salt;
    if (incoming.value != HeadStartIncoming::Case::legacy) {
        const auto code = pairingBody().code;
        const auto opening = incoming.opening(std::nullopt, code, kdfIterations_);
        if (!opening || opening->value == HeadStartOpening::Case::unreadable) {
            throw OrbitError::badHeadStartFile(opening ? opening->reason : "unreadable");
        }
        // A refusal is an ordinary result, not an error: its first value is false, all its rows
        // count as unmatched and none are merged.
        if (opening->value == HeadStartOpening::Case::refused) {
            return HeadStartImportResult{false, opening->rows, 0,           opening->rows, opening->kind, 0,
                                         false, std::nullopt,  std::nullopt};
        }
        bundle = opening->bundle;
        salt = opening->salt;
    }
    // A legacy file has no bundle to keep, so without a seed it gives only the empty result.
    if (!seed_) {
        if (bundle) return importBundleWithoutSeed(*bundle, salt);
        return store_import_detail::emptyResult();
    }
    const auto handles = peopleHandlesWithOwn();
    const auto ranksBefore = currentRanks();
    const auto previous = seed_->mac;

    if (!bundle) {
        const auto& file = *incoming.legacy;
        if (!code_) code_ = HeadStartCode::generate();
        const auto rowCount = static_cast<std::int64_t>(file.rows.size());
        // A legacy file is tied to the code by its fingerprint. On a mismatch the method returns
        // before the seed's Mac rows are touched, with no one matched and the full row count as
        // unmatched.
        if (HeadStartScheme::fingerprint(*code_) != file.salt_fingerprint) {
            return HeadStartImportResult{
                false, rowCount,     0,           rowCount, HeadStartPreview::Kind::legacy, 0,
                false, std::nullopt, std::nullopt};
        }
        const auto joined = HeadStartJoin::join(file, *code_, handles.people, handles.own);
        seed_->mac = joined.perPerson;
        // A legacy file leaves no base behind, so the rows of an earlier bundle cannot be mixed
        // with it by a later delta.
        macBase_ = std::nullopt;
        headStartState_ =
            HeadStartStatus{true, file.generatedAt().value_or(now_()), file.isWindowed(), false};
        // Runs after the new Mac rows are in the seed and before recordRefresh(), which is handed
        // the ranks from before.
        rerunPipeline();
        recordRefresh(HeadStartPreview::Kind::legacy, previous, joined.perPerson, ranksBefore);
        return HeadStartImportResult{true,
                                     rowCount,
                                     static_cast<std::int64_t>(joined.perPerson.size()),
                                     joined.unmatchedRows + joined.ambiguousRows,
                                     HeadStartPreview::Kind::legacy,
                                     HeadStartMerge::peopleWithNewEvidence(previous, joined.perPerson),
                                     false,
                                     std::nullopt,
                                     std::nullopt};
    }

    const auto kind = bundle->isDelta() ? HeadStartPreview::Kind::delta : HeadStartPreview::Kind::full;
    const auto rowCount = static_cast<std::int64_t>(bundle->rows.size());
    auto outcome = HeadStartMerge::apply(*bundle, salt, macBase_);
    if (outcome.kind == HeadStartMerge::Outcome::Kind::needsFullRead) {
        return HeadStartImportResult{true, rowCount, 0, 0, kind, 0, true, std::nullopt, std::nullopt};
    }
    // Joins the whole merged base, not just the rows in this file, because the result replaces all
    // of the seed's Mac rows. A delta of 3 rows on a base of 100 reports a row count of 3, yet
    // people it does not mention keep their evidence.
    const auto joined = HeadStartJoin::join(outcome.base->joinRows(), salt, handles.people, handles.own);
    seed_->mac = joined.perPerson;
    macBase_ = std::move(outcome.base);
    if (!bundle->isDelta()) fullReadExpected_ = false;
    headStartState_ = HeadStartStatus{true, HeadStartBundle::date(bundle->generated_at).value_or(now_()),
                                      true, bundle->isDelta()};
    rerunPipeline();
    importThreads(*bundle, salt, handles.people);
    importUnsaved(*bundle, salt);
    recordRefresh(kind, previous, joined.perPerson, ranksBefore);
    std::optional<RankCheck> check;
    // Done after the pipeline has run again on the new rows. Without a list in the file, check
    // stays empty and lastCheck_ keeps its earlier value.
    if (bundle->rank_check_top150) {
        const auto counts = BenchTop150::overlap(*bundle->rank_check_top150, phoneTop150(), salt);
        check = RankCheck{counts.overlap, counts.of, now_(), true};
        lastCheck_ = check;
    }
    std::optional<std::int64_t> threads;
    if (bundle->threads) threads = static_cast<std::int64_t>(bundle->threads->size());
    return HeadStartImportResult{true,
                                 rowCount,
                                 static_cast<std::int64_t>(joined.perPerson.size()),
                                 joined.unmatchedRows + joined.ambiguousRows,
                                 kind,
                                 HeadStartMerge::peopleWithNewEvidence(previous, joined.perPerson),
                                 false,
                                 check,
                                 threads};
}

HeadStartImportResult InMemoryOrbitRepository::importHeadStart(const Bytes& data) {
    std::lock_guard lock(mutex_);
    // The view reads the caller's bytes in place without copying them, so data must stay alive
    // until the call returns.
    return importHeadStartBody(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

HeadStartImportResult InMemoryOrbitRepository::importHeadStart(const std::filesystem::path& file) {
    // The file is read before the lock is taken, so a slow disk does not hold up other users of
    // the store, and a read error leaves the store untouched.
    const auto contents = StoreFiles::readRegularFile(file);
    std::lock_guard lock(mutex_);
    return importHeadStartBody(contents);
}

std::vector<UnsavedNumber> InMemoryOrbitRepository::unsavedNumbers() {
    std::lock_guard lock(mutex_);
    std::vector<UnsavedNumber> numbers;
    // Hands out the numbers in the order they were taken in; the threads kept beside each one are
    // not part of the answer.
    for (const auto& row : unsavedRows_) numbers.push_back(row.row);
    return numbers;
}

HeadStartStatus InMemoryOrbitRepository::headStartStatus() {
    std::lock_guard lock(mutex_);
    return headStartState_;
}

}  // namespace plimsy
