// The read cache of the sync host and of the People and Orbit loads. Every hello from the paired
// phone, and every load of the pages, asks for a fresh read of the local databases; the cache
// remembers, per source, what the last read found and a stamp of the database file, so that the
// next read
//   - skips a source whose stamp (Stamp below) is unchanged: no copy, no query;
//   - reads a changed database in full from its copy, keeping unchanged address books.
// A cached read therefore equals a fresh one: the result is built from the kept states alone,
// each of them the whole read of a copy that nothing has changed since, exactly as the uncached
// reader would see it; the changed handles and the next marks come with it.
//
// Nothing here reads message text or a name: only row ids, handle ids, handles, dates,
// direction flags, chat ids, chat GUIDs and group-chat display names.
//
// One lock guards the whole cache and is held for a whole read, file copies included.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "people/base/date.h"
#include "signals/reading/apple_time.h"
#include "signals/reading/group_threads.h"
#include "signals/reading/mac_read.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/mac_sources.h"
#include "signals/reading/read_companion.h"

namespace plimsy {

class MacReadCache {
public:
    // Work done since the cache was created; never reset.
    struct Stats {
        std::int64_t reads = 0;             // reads started, failed ones included
        std::int64_t snapshots = 0;         // database copies made (each address book counts)
        std::int64_t bytesSnapshotted = 0;  // source, "-wal" and "-shm" sizes of each copy
        std::int64_t fullMessageReads = 0;  // Messages databases read (each read is whole)
        std::int64_t messageRowsRead = 0;   // rows the Messages message query returned
        bool operator==(const Stats&) const = default;
    };

    // What proves a database unchanged without copying it: SQLite's own record of its changes
    // (the file header with its change counter, and of the "-wal" log its header with the salts
    // of the log's generation, the commit frames of that generation and the running checksum
    // of the last one, which covers every frame before it) together with what the file system
    // says of both files (size, modification and change times, file number). A commit that only
    // reached the log moves the log's part; a check-point or a file put in place moves the
    // file's. Equal stamps mean the same database; unequal ones only that it must be read.
    struct Stamp {
        std::int64_t size = 0;
        std::int64_t mtime = 0;  // nanoseconds since 1970
        std::int64_t ctime = 0;  // nanoseconds since 1970
        std::int64_t inode = 0;
        std::array<unsigned char, 100> header{};  // as much of it as the file holds
        bool hasWal = false;
        std::int64_t walSize = 0;
        std::int64_t walMtime = 0;
        std::int64_t walCtime = 0;
        std::int64_t walInode = 0;
        std::array<unsigned char, 32> walHeader{};
        std::int64_t walCommits = 0;    // frames through the last commit of the log's generation
        std::uint64_t walChecksum = 0;  // that commit frame's running checksum
        bool operator==(const Stamp&) const = default;

        // Nothing when the file itself cannot be examined; such a source is read every time.
        static std::optional<Stamp> of(const std::filesystem::path& database);
    };

    // The stamps of every database of some sources: the call history, Messages, then each
    // address book, in that order.
    struct SourcesStamp {
        std::vector<std::pair<std::filesystem::path, std::optional<Stamp>>> files;

        static SourcesStamp of(const MacSources& sources);
        // Whether the other proves these sources unchanged: the same files, every stamp of
        // both present and equal.
        bool same(const SourcesStamp& other) const;
    };

    // Times in ascending order, each with its owner (a handle's number or a chat ROWID); equal
    // times keep the order in which they arrived. Counting a time window takes binary searches.
    template <class Owner>
    struct TimeIndex {
        std::vector<std::int64_t> micros;
        std::vector<Owner> owner;

        std::size_t size() const { return micros.size(); }
        bool empty() const { return micros.empty(); }
        // Appends without ordering; sort() orders once at the end of a full read.
        void append(std::int64_t time, Owner ownerOf);
        // Inserts after every entry that is not later than the time.
        void insert(std::int64_t time, Owner ownerOf);
        // Orders by time, equal times by position.
        void sort();
        // The first position whose time is not earlier than the given one.
        std::size_t firstAtOrAfter(std::int64_t time) const;
        bool operator==(const TimeIndex&) const = default;
    };

    struct CallsState {
        std::filesystem::path path;
        std::optional<Stamp> stamp;  // before the read
        std::int64_t lastPK = 0;     // of any row seen, counted or not
        // calls, callsOut and lastAt per handle; every other field stays zero.
        std::unordered_map<std::string, HandleTotals> part;
        std::unordered_map<std::string, std::int64_t> maxPKOf;
        std::int64_t count = 0;
        std::optional<AppleTime> newest;
    };

    struct BookState {
        // The file's stamp before the read; left absent after a failed read, so that the next
        // read tries the book again rather than sending its numbers as unsaved until it changes.
        std::optional<Stamp> stamp;
        bool readable = false;
        // Readable, and its phone and e-mail tables read to the end too; an incomplete book
        // keeps no stamp either.
        bool complete = false;
        std::int64_t cards = 0;
        // Per card with at least one handle: phones first, then addresses, in row order.
        std::vector<std::vector<std::string>> perCard;
        std::unordered_map<std::string, AppleTime> createdMin;
        std::unordered_map<std::string, std::int64_t> createdMax;
        std::int64_t maxCreated = 0;
    };

    // The Messages state.
    struct ChatState {
        std::filesystem::path path;
        std::optional<Stamp> stamp;
        Date readAt;  // the `now` of the read
        // Rebuilt on every read: handle ROWID to handle, phone handle to its Messages id.
        std::unordered_map<std::int64_t, std::string> handles;
        std::unordered_map<std::string, std::string> phoneIDs;
        std::int64_t lastRow = 0;  // largest message ROWID seen, counted or not
        // msgs, msgsMe, lastAt and lastMsgAt per handle; every other field stays zero.
        std::unordered_map<std::string, HandleTotals> msg;
        std::unordered_map<std::string, std::int64_t> maxRowOf;
        // Handles that own message times; a handle's position is its owner number.
        std::vector<std::string> keys;
        std::unordered_map<std::string, std::int64_t> keyIndex;
        // One entry per counted message, owned by the handle's position in `keys`: four bytes
        // rather than eight for each of what can be a million messages.
        TimeIndex<std::uint32_t> times;
        std::int64_t count = 0;
        std::optional<AppleTime> newest;
        // Rebuilt on every read.
        std::unordered_map<std::string, std::int64_t> groupChats;
        std::unordered_map<std::string, std::int64_t> maxChatOf;
        std::int64_t memberships = 0;
        std::int64_t maxChat = 0;
        bool hasJoin = false;
        std::vector<MacGroupThread> chats;  // with members, no lastAt, msgs90d 0
        // Group-chat messages.
        std::int64_t lastJoinRow = 0;
        std::unordered_map<std::int64_t, AppleTime> chatLast;
        TimeIndex<std::int64_t> groupTimes;  // owner: the chat ROWID
    };

    // The cache with its lock held. The three readers change the states and run only through
    // it; the read below and the head-start build of a sync answer use it the same way.
    class Locked {
    public:
        Locked(Locked&&) noexcept = default;
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;
        Locked& operator=(Locked&&) = delete;
        ~Locked() = default;

        // Adds 1 to stats.reads.
        void countRead();

        // Each reader replaces its source's state only once that source was read to the end:
        // on a failure the old state stays for the next read, which then tries again.
        // No location drops the state. Throws the snapshot's error or MacSignalsError.
        // A companion, when given, is shown each copy made and the walk of a Messages read;
        // a source left unchanged is not shown.
        void readCalls(const std::optional<std::filesystem::path>& location,
                       const std::filesystem::path& workDir, const HandleNormalizeFunction& normalize,
                       ReadCompanion* companion = nullptr);
        void readMessages(const std::optional<std::filesystem::path>& location,
                          const std::filesystem::path& workDir, const HandleNormalizeFunction& normalize,
                          Date now, ReadCompanion* companion = nullptr);
        // Never fails: a book that cannot be copied or whose card table cannot be read is kept
        // as not readable. Books copy into "ab<i>" inside the work folder.
        void readBooks(const std::vector<MacSources::AddressBookFile>& books,
                       const std::filesystem::path& workDir, const HandleNormalizeFunction& normalize,
                       ReadCompanion* companion = nullptr);

        // Joins the states into one read result; changes nothing, never fails.
        MacRead makeResult(const MacReader::Options& options) const;

        const Stats& stats() const { return cache_->stats_; }
        const std::optional<CallsState>& calls() const { return cache_->calls_; }
        const std::optional<ChatState>& chat() const { return cache_->chat_; }
        // Keyed by the address book's path.
        const std::map<std::filesystem::path, BookState>& books() const { return cache_->books_; }

    private:
        friend class MacReadCache;
        explicit Locked(MacReadCache& cache) : cache_(&cache), lock_(cache.mutex_) { cache.forgetIfAsked(); }

        MacReadCache* cache_;
        std::unique_lock<std::mutex> lock_;
    };

    MacReadCache() = default;
    MacReadCache(const MacReadCache&) = delete;
    MacReadCache& operator=(const MacReadCache&) = delete;

    // Waits for the lock; the cache stays locked while the result lives.
    Locked lock() { return Locked(*this); }

    // Counts the read, brings the call-history, Messages and address-book states up to date in
    // that order and builds the result from them. Copies go into `workDir`, which the caller
    // makes fresh and removes afterwards. Throws the error of the call-history or Messages
    // reader; sources read before the failure keep their new state. A companion rides along
    // as the readers above describe.
    MacRead read(const MacSources& sources, const std::filesystem::path& workDir,
                 const HandleNormalizeFunction& normalize, const MacReader::Options& options,
                 ReadCompanion* companion = nullptr);

    Stats stats();
    // Forgets every source's state (the counters stay): the next read copies everything again.
    // Returns at once: a read in progress (another reader's, the cache being shared) keeps its
    // result, and the states it leaves are forgotten as the next reader takes the cache.
    void reset();

private:
    // With the lock held.
    void forgetIfAsked();

    std::mutex mutex_;
    std::atomic<bool> forget_ = false;
    Stats stats_;
    std::optional<ChatState> chat_;
    std::optional<CallsState> calls_;
    std::map<std::filesystem::path, BookState> books_;
};

}  // namespace plimsy
