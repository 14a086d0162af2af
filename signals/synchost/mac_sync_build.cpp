// The head start as the sync host builds it for a hello or a warm-up: read incrementally through
// the host's cache, keyed through its memo, kept in memory.
#include <algorithm>
#include <chrono>
#include <set>

#include "people/handles/handle_key.h"
#include "signals/cache/mac_read_cache.h"
#include "signals/cache/salted_key_memo.h"
#include "signals/headstart/bundle_writer.h"
#include "signals/headstart/head_start_runner.h"
#include "signals/reading/copy_room.h"
#include "signals/reading/copy_turn.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/private_folder.h"
#include "signals/reading/signal_rows.h"
#include "signals/reading/work_folder_removal.h"

namespace fs = std::filesystem;

namespace plimsy {

HeadStartRunner::Built HeadStartRunner::build(const std::optional<HighWater>& since, Date now,
                                              const ThreadPins& pins, MacReadCache* cache,
                                              SaltedKeyMemo* keys, ReadCompanion* companion) const {
    requireSources();
    const auto started = std::chrono::steady_clock::now();
    CopyTurn turn;
    const fs::path workDir = WorkRoot(workRoot).makeFolder("sync-");
    try {
        const MacReader::Options options{now, since, false};
        const HandleNormalizeFunction normalize = [](std::string_view raw) {
            return HandleKey::normalize(raw);
        };
        MacRead read = CopyRoom::naming(sources, [&] {
            return cache ? cache->read(sources, workDir, normalize, options, companion)
                         : MacReader::read(sources, workDir, normalize, options);
        });
        // The rest works from what was read: the copies go, and the next read may begin.
        turn.removeLater(workDir);

        const std::string& salt = keying.salt;
        auto key = [&](const std::string& handle) {
            return keys ? keys->key(salt, handle) : HandleKey::key(salt, handle);
        };
        auto rows = SignalRows::build(read, key);
        auto threads = GroupThreadReader::sorted(read.threads, pins);

        const BundleMeta meta = bundleMeta(read, since, now, threads, pins, keys);

        Built built;
        built.body = BundleWriter::bundle(rows, meta, timeZone);
        built.nextMark = HighWater{keying.fingerprint(),        now,
                                   read.nextMarks.messageRowID, read.nextMarks.callPK,
                                   read.nextMarks.chatRowID,    read.nextMarks.contactCreatedMicros};
        if (read.cardHandles) {
            std::set<std::string> cardKeys;
            for (const auto& handle : *read.cardHandles) cardKeys.insert(key(handle));
            built.cardKeys = std::vector<std::string>(cardKeys.begin(), cardKeys.end());
        }
        built.counts = read.counts;
        built.threads = std::move(threads);
        built.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return built;
    } catch (...) {
        turn.removeLater(workDir);  // a folder already on its way is not queued again
        throw;
    }
}

}  // namespace plimsy
