#include "signals/headstart/head_start_runner.h"

#include <chrono>
#include <regex>

#include "people/base/atomic_file.h"
#include "people/handles/handle_key.h"
#include "signals/headstart/bundle_writer.h"
#include "signals/headstart/rank_check.h"
#include "signals/reading/copy_room.h"
#include "signals/reading/copy_turn.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/private_folder.h"
#include "signals/reading/signal_rows.h"
#include "signals/reading/unsaved_reader.h"

namespace fs = std::filesystem;

namespace plimsy {

std::string HeadStartRunner::Keying::fingerprint() const {
    return HandleKey::fingerprint(salt);
}

std::string HeadStartRunner::Keying::key(const std::string& handle) const {
    return HandleKey::key(salt, handle);
}

const std::vector<std::string>& HeadStartRunner::workFolderPrefixes() {
    static const std::vector<std::string> prefixes{"run-",   "scan-", "names-", "book-",
                                                   "orbit-", "sync-", "li-"};
    return prefixes;
}

fs::path HeadStartRunner::defaultWorkRoot() {
    return WorkRoot::defaultPath();
}

void HeadStartRunner::sweep(const fs::path& root) {
    static const std::regex uuid(
        "[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    std::error_code error;
    fs::directory_iterator it(root, error);
    if (error) return;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) return;
        const auto name = it->path().filename().string();
        for (const auto& prefix : workFolderPrefixes()) {
            if (name.size() == prefix.size() + 36 && name.compare(0, prefix.size(), prefix) == 0 &&
                std::regex_match(name.substr(prefix.size()), uuid)) {
                std::error_code ignored;
                // A link is removed as a link; remove_all never follows it.
                fs::remove_all(it->path(), ignored);
                break;
            }
        }
    }
}

void HeadStartRunner::requireSources() const {
    if (!sources.messages && !sources.calls && sources.addressBooks.empty())
        throw MacSignalsError::noSources();
}

BundleMeta HeadStartRunner::bundleMeta(const MacRead& read, const std::optional<HighWater>& since, Date now,
                                       const std::vector<MacGroupThread>& threads, const ThreadPins& pins,
                                       SaltedKeyMemo* keys) const {
    BundleMeta meta;
    meta.pairingNonce = keying.nonce;
    meta.saltFingerprint = keying.fingerprint();
    meta.generatedAt = now;
    if (since) meta.since = since->sentAt;
    meta.messages = read.sources.messages;
    meta.calls = read.sources.calls;
    meta.contacts = read.sources.contacts;
    meta.threads = BundleWriter::threads(threads, pins, keying.salt, keys, timeZone);
    if (auto pile = UnsavedReader::pile(read, static_cast<std::int64_t>(HeadStartBundle::Unsaved::maxCount)))
        meta.unsaved = UnsavedReader::bundle(*pile, keying.salt);
    return meta;
}

std::optional<HighWater> HeadStartRunner::mark(bool forceFull) const {
    if (forceFull) return std::nullopt;
    auto stored = store.load();
    if (!stored || stored->saltFingerprint != keying.fingerprint()) return std::nullopt;
    return stored;
}

HeadStartRunner::Prepared HeadStartRunner::prepare(bool forceFull, Date now, const ThreadPins& pins) const {
    return prepareSince(mark(forceFull), now, pins);
}

HeadStartRunner::Prepared HeadStartRunner::prepareSince(const std::optional<HighWater>& since, Date now,
                                                        const ThreadPins& pins) const {
    requireSources();
    const auto started = std::chrono::steady_clock::now();

    // The turn goes back once the copies are gone; the bundle left in the run folder is small.
    std::optional<CopyTurn> turn;
    turn.emplace();
    // The root is private to this user; the run folder is made exclusively under it.
    const fs::path runDir = WorkRoot(workRoot).makeFolder("run-");
    try {
        const fs::path copies = runDir / "copies";
        makePrivateFolder(copies);

        MacReader::Options options{now, since, includeRankCheck};
        MacRead read = CopyRoom::naming(sources, [&] {
            return MacReader::read(
                sources, copies, [](std::string_view raw) { return HandleKey::normalize(raw); }, options);
        });
        fs::remove_all(copies);
        turn.reset();

        auto rows = SignalRows::build(read, [this](const std::string& handle) { return keying.key(handle); });

        std::optional<std::vector<std::vector<std::string>>> rankCheck;
        if (includeRankCheck) {
            rankCheck =
                BenchRank::top150(read, [this](const std::string& handle) { return keying.key(handle); });
        }

        auto threads = GroupThreadReader::sorted(read.threads, pins);
        BundleMeta meta = bundleMeta(read, since, now, threads, pins, nullptr);
        meta.rankCheckTop150 = rankCheck;

        Prepared prepared;
        prepared.body = BundleWriter::bundle(rows, meta, timeZone);
        prepared.bundleURL = runDir / HeadStartBundle::fileName(now, timeZone);
        writeFileAtomically(prepared.bundleURL, BundleWriter::fileBytes(prepared.body, keying.salt));

        prepared.workDir = runDir;
        prepared.rowCount = static_cast<std::int64_t>(rows.size());
        prepared.isDelta = since.has_value();
        prepared.generatedAt = now;
        prepared.nextMark = HighWater{keying.fingerprint(),        now,
                                      read.nextMarks.messageRowID, read.nextMarks.callPK,
                                      read.nextMarks.chatRowID,    read.nextMarks.contactCreatedMicros};
        prepared.counts = read.counts;
        prepared.threads = std::move(threads);
        prepared.pins = pins;
        if (rankCheck) prepared.rankCheckCount = static_cast<std::int64_t>(rankCheck->size());
        prepared.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return prepared;
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(runDir, ignored);
        throw;
    }
}

HeadStartRunner::Prepared HeadStartRunner::repin(const Prepared& prepared, const ThreadPins& pins) const {
    Prepared copy = prepared;
    copy.pins = pins;
    copy.threads = GroupThreadReader::sorted(prepared.threads, pins);
    copy.body.threads = BundleWriter::threads(copy.threads, pins, keying.salt, nullptr, timeZone);
    writeFileAtomically(copy.bundleURL, BundleWriter::fileBytes(copy.body, keying.salt));
    return copy;
}

void HeadStartRunner::didSend(const Prepared& prepared) const {
    store.save(prepared.nextMark);
    discard(prepared);
}

void HeadStartRunner::discard(const Prepared& prepared) const {
    std::error_code ignored;
    fs::remove_all(prepared.workDir, ignored);
}

}  // namespace plimsy
