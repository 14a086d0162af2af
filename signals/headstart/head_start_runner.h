// One head start for the AirDrop road: reads the local databases through fresh copies in a run
// folder of its own, keys every handle under the pairing's salt, gathers the group threads and
// the busiest unsaved numbers, builds and seals the bundle and writes the head-start file. A
// confirmed send saves the next high-water mark and removes the run folder; a dropped file
// only removes the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/headstart/head_start_bundle.h"
#include "signals/headstart/thread_list.h"
#include "signals/reading/high_water.h"
#include "signals/reading/mac_read.h"
#include "signals/reading/mac_sources.h"

namespace plimsy {

struct BundleMeta;
class MacReadCache;
class ReadCompanion;
class SaltedKeyMemo;

struct HeadStartRunner {
    struct Keying {
        std::string salt;
        std::string nonce;

        std::string fingerprint() const;
        std::string key(const std::string& handle) const;  // not normalised
    };

    struct Prepared {
        std::filesystem::path bundleURL;
        std::filesystem::path workDir;
        std::int64_t rowCount = 0;
        double seconds = 0;
        bool isDelta = false;
        Date generatedAt;
        HighWater nextMark;
        MacRead::Counts counts;
        std::vector<MacGroupThread> threads;
        ThreadPins pins;
        std::optional<std::int64_t> rankCheckCount;
        HeadStartBundle body;

        std::int64_t format() const { return body.format; }
        std::optional<std::int64_t> unsavedCount() const {
            if (!body.unsaved) return std::nullopt;
            return static_cast<std::int64_t>(body.unsaved->size());
        }
    };

    // A head start built to answer the paired phone over Wi-Fi: nothing written, nothing sealed.
    struct Built {
        HeadStartBundle body;
        HighWater nextMark;                                // where the next read starts
        std::vector<MacGroupThread> threads;               // in group-thread order
        std::optional<std::vector<std::string>> cardKeys;  // sorted, unique; absent without cards
        MacRead::Counts counts;
        double seconds = 0;
    };

    // The prefixes of the work folders this system makes under a work root.
    static const std::vector<std::string>& workFolderPrefixes();

    MacSources sources;
    std::filesystem::path workRoot;
    HighWaterStore store;
    Keying keying;
    bool includeRankCheck = false;
    // The zone the file's instants are written in (empty: the current zone).
    std::string timeZone;

    HeadStartRunner(MacSources sources, std::filesystem::path workRoot, HighWaterStore store, Keying keying,
                    bool includeRankCheck = false)
        : sources(std::move(sources)),
          workRoot(std::move(workRoot)),
          store(std::move(store)),
          keying(std::move(keying)),
          includeRankCheck(includeRankCheck) {}

    // The private per-user work root of the local readers.
    static std::filesystem::path defaultWorkRoot();
    // Removes the work folders this system made under `root` ("run-", "scan-", "names-",
    // "book-", "orbit-", "sync-" followed by a UUID) and nothing else; every error ignored.
    static void sweep(const std::filesystem::path& root);

    // The mark a read may continue from: none when forced, missing, unreadable or of another salt.
    std::optional<HighWater> mark(bool forceFull) const;

    // Throws MacSignalsError::noSources before anything is made; read, file-system and sealing
    // errors pass through after the run folder has been removed.
    Prepared prepare(bool forceFull, Date now, const ThreadPins& pins) const;
    // The same from a mark the caller holds (none reads everything): a caller that saves its
    // marks in the background reads from the mark it has, not from a file still being written.
    Prepared prepareSince(const std::optional<HighWater>& since, Date now, const ThreadPins& pins) const;
    // New pins after preparing: threads re-sorted and re-marked, the file rewritten in place.
    Prepared repin(const Prepared& prepared, const ThreadPins& pins) const;
    // The sync road: reads from `since` (absent: in full) in a fresh "sync-" folder, through
    // the cache and the memo when given, and never touches the high-water store or the rank
    // check. The folder is handed to WorkFolderRemoval, so the answer does not wait for its
    // removal. Throws MacSignalsError::noSources before anything is made; read errors pass
    // through after the cache was released. A companion, when given, rides along the cached
    // read (MacReadCache::read); the uncached read shows it nothing.
    Built build(const std::optional<HighWater>& since, Date now, const ThreadPins& pins, MacReadCache* cache,
                SaltedKeyMemo* keys, ReadCompanion* companion = nullptr) const;
    // Saves the next mark (its error is thrown and the folder stays), then discards.
    void didSend(const Prepared& prepared) const;
    // Removes the run folder; every error ignored.
    void discard(const Prepared& prepared) const;

private:
    void requireSources() const;
    // What the bundle says besides its rows, the same for a prepared file and a sync answer.
    BundleMeta bundleMeta(const MacRead& read, const std::optional<HighWater>& since, Date now,
                          const std::vector<MacGroupThread>& threads, const ThreadPins& pins,
                          SaltedKeyMemo* keys) const;
};

}  // namespace plimsy
