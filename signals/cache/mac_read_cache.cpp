#include "signals/cache/mac_read_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "signals/cache/cache_steps.h"
#include "signals/reading/card_values.h"
#include "signals/reading/mac_signals_error.h"

namespace plimsy {

namespace fs = std::filesystem;
using Row = ReadOnlyDatabase::Row;

namespace read_cache {

namespace {

// The size the file system reports; 0 for a file that cannot be examined.
std::int64_t sizeOrZero(const fs::path& path) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

}  // namespace

ReadOnlyDatabase snapshot(MacReadCache::Stats& stats, const fs::path& database, const fs::path& into) {
    ReadOnlyDatabase db =
        ReadOnlyDatabase::snapshot(database, into, std::nullopt, ReadOnlyDatabase::Policy::metadata);
    ++stats.snapshots;
    const std::string path = database.string();
    stats.bytesSnapshotted += sizeOrZero(path) + sizeOrZero(path + "-wal") + sizeOrZero(path + "-shm");
    return db;
}

}  // namespace read_cache

using read_cache::normalized;
using read_cache::raise;

namespace {

std::int64_t nanosOf(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(time.tv_nsec);
}

// Reads one address book into a new state. A book that cannot be copied, or whose card table
// cannot be read, comes back not readable.
MacReadCache::BookState readBook(MacReadCache::Stats& stats, const fs::path& file, const fs::path& into,
                                 const HandleNormalizeFunction& normalize, ReadCompanion* companion,
                                 std::size_t index) {
    MacReadCache::BookState state;
    std::optional<ReadOnlyDatabase> db;
    try {
        db.emplace(read_cache::snapshot(stats, file, into));
    } catch (const std::exception& error) {
        if (companion) companion->addressBook(index, nullptr);
        // A full folder fails the whole read, so the last good one is kept.
        if (MacSignalsError::ofKind(error, MacSignalsError::Kind::noSpace)) throw;
        return state;  // not copied or not opened
    }
    if (companion) companion->addressBook(index, &*db);

    std::vector<std::int64_t> cards;
    std::unordered_map<std::int64_t, std::int64_t> created;
    try {
        db->each("select Z_PK, ZCREATIONDATE from ZABCDRECORD", [&](const Row& row) {
            std::int64_t pk = row.int64(0);
            cards.push_back(pk);
            if (row.isNull(1)) return;
            if (std::optional<AppleTime> time = AppleTime::fromSeconds(row.float64(1)))
                created[pk] = time->micros;
        });
    } catch (const MacSignalsError&) {
        return state;
    }
    state.readable = true;

    CardValues values = readCardValues(*db);
    state.complete = values.complete;

    state.cards = static_cast<std::int64_t>(cards.size());
    std::unordered_set<std::int64_t> owners(cards.begin(), cards.end());
    std::unordered_map<std::int64_t, std::vector<std::string>> handlesOf;
    for (const std::vector<CardValue>* list : {&values.phones, &values.addresses}) {
        for (const CardValue& entry : *list) {
            if (!entry.value) continue;
            std::optional<std::string> handle = normalized(normalize, *entry.value);
            if (!handle) continue;
            if (owners.contains(entry.owner)) handlesOf[entry.owner].push_back(*handle);
            auto time = created.find(entry.owner);
            if (time == created.end()) continue;
            std::int64_t micros = time->second;
            auto [earliest, added] = state.createdMin.try_emplace(*handle, AppleTime(micros));
            if (!added && micros < earliest->second.micros) earliest->second = AppleTime(micros);
            auto [latest, fresh] = state.createdMax.try_emplace(*handle, micros);
            if (!fresh) raise(latest->second, micros);
            raise(state.maxCreated, micros);
        }
    }
    state.perCard.reserve(handlesOf.size());
    for (auto& [owner, handles] : handlesOf) state.perCard.push_back(std::move(handles));
    return state;
}

}  // namespace

// MARK: stamps and time indexes

namespace {

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Reads up to `size` bytes at `offset`; the count read, 0 at the end or on an error.
std::size_t readAt(int fd, unsigned char* into, std::size_t size, std::int64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got =
            ::pread(fd, into + done, size - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

class OpenFile {
public:
    // Never waits: a pipe in a database's place is not read.
    explicit OpenFile(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The log's header, and the frames of its current generation (their salts are the header's)
// through the last commit frame. Frames of an earlier generation that a restarted log has not
// yet overwritten carry other salts and end the walk, as they end SQLite's own recovery.
void stampLog(MacReadCache::Stamp& stamp, const fs::path& log) {
    OpenFile file(log);
    if (file.fd() < 0) return;
    if (readAt(file.fd(), stamp.walHeader.data(), stamp.walHeader.size(), 0) < stamp.walHeader.size()) return;
    const std::uint32_t magic = bigEndian32(stamp.walHeader.data());
    if (magic != 0x377f0682 && magic != 0x377f0683) return;
    const std::int64_t pageSize = bigEndian32(stamp.walHeader.data() + 8);
    if (pageSize < 512 || pageSize > 65536) return;
    const unsigned char* salts = stamp.walHeader.data() + 16;
    std::array<unsigned char, 24> frame{};
    for (std::int64_t i = 0;; ++i) {
        const std::int64_t offset = 32 + i * (pageSize + 24);
        if (offset + 24 + pageSize > stamp.walSize) break;
        if (readAt(file.fd(), frame.data(), frame.size(), offset) < frame.size()) break;
        if (!std::equal(salts, salts + 8, frame.data() + 8)) break;
        if (bigEndian32(frame.data() + 4) != 0) {  // a commit frame
            stamp.walCommits = i + 1;
            stamp.walChecksum =
                (std::uint64_t{bigEndian32(frame.data() + 16)} << 32) | bigEndian32(frame.data() + 20);
        }
    }
}

}  // namespace

std::optional<MacReadCache::Stamp> MacReadCache::Stamp::of(const fs::path& database) {
    struct stat info {};
    if (::stat(database.c_str(), &info) != 0) return std::nullopt;
    Stamp stamp;
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.mtime = nanosOf(info.st_mtim);
    stamp.ctime = nanosOf(info.st_ctim);
    stamp.inode = static_cast<std::int64_t>(info.st_ino);
    if (S_ISREG(info.st_mode)) {
        OpenFile file(database);
        if (file.fd() >= 0) readAt(file.fd(), stamp.header.data(), stamp.header.size(), 0);
    }
    const fs::path log = database.string() + "-wal";
    struct stat wal {};
    if (::stat(log.c_str(), &wal) == 0) {
        stamp.hasWal = true;
        stamp.walSize = static_cast<std::int64_t>(wal.st_size);
        stamp.walMtime = nanosOf(wal.st_mtim);
        stamp.walCtime = nanosOf(wal.st_ctim);
        stamp.walInode = static_cast<std::int64_t>(wal.st_ino);
        if (S_ISREG(wal.st_mode)) stampLog(stamp, log);
    }
    return stamp;
}

MacReadCache::SourcesStamp MacReadCache::SourcesStamp::of(const MacSources& sources) {
    SourcesStamp stamp;
    if (sources.calls) stamp.files.emplace_back(*sources.calls, Stamp::of(*sources.calls));
    if (sources.messages) stamp.files.emplace_back(*sources.messages, Stamp::of(*sources.messages));
    for (const MacSources::AddressBookFile& book : sources.addressBooks)
        stamp.files.emplace_back(book.url, Stamp::of(book.url));
    return stamp;
}

bool MacReadCache::SourcesStamp::same(const SourcesStamp& other) const {
    if (files.size() != other.files.size()) return false;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& [path, stamp] = files[i];
        const auto& [otherPath, otherStamp] = other.files[i];
        if (path != otherPath || !stamp || !otherStamp || *stamp != *otherStamp) return false;
    }
    return true;
}

template <class Owner>
void MacReadCache::TimeIndex<Owner>::append(std::int64_t time, Owner ownerOf) {
    micros.push_back(time);
    owner.push_back(ownerOf);
}

template <class Owner>
void MacReadCache::TimeIndex<Owner>::insert(std::int64_t time, Owner ownerOf) {
    // A full read leaves the index at its size; the few messages each later read adds would make
    // the vectors double, and the cache would keep as much again for the rest of the run.
    if (micros.size() == micros.capacity()) {
        const std::size_t room = micros.size() + micros.size() / 64 + 64;
        micros.reserve(room);
        owner.reserve(room);
    }
    if (micros.empty() || micros.back() <= time) {
        append(time, ownerOf);
        return;
    }
    auto at = std::upper_bound(micros.begin(), micros.end(), time);
    auto offset = at - micros.begin();
    micros.insert(at, time);
    owner.insert(owner.begin() + offset, ownerOf);
}

template <class Owner>
void MacReadCache::TimeIndex<Owner>::sort() {
    // Messages mostly arrive in time order; then there is nothing to order, only the room the
    // appends left over to give back.
    if (std::is_sorted(micros.begin(), micros.end())) {
        micros.shrink_to_fit();
        owner.shrink_to_fit();
        return;
    }
    std::vector<std::size_t> order(micros.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return micros[a] < micros[b]; });
    std::vector<std::int64_t> sortedMicros(order.size());
    std::vector<Owner> sortedOwner(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sortedMicros[i] = micros[order[i]];
        sortedOwner[i] = owner[order[i]];
    }
    micros = std::move(sortedMicros);
    owner = std::move(sortedOwner);
}

template <class Owner>
std::size_t MacReadCache::TimeIndex<Owner>::firstAtOrAfter(std::int64_t time) const {
    return static_cast<std::size_t>(std::lower_bound(micros.begin(), micros.end(), time) - micros.begin());
}

template struct MacReadCache::TimeIndex<std::uint32_t>;
template struct MacReadCache::TimeIndex<std::int64_t>;

// MARK: readers

void MacReadCache::Locked::countRead() {
    ++cache_->stats_.reads;
}

void MacReadCache::Locked::readCalls(const std::optional<fs::path>& location, const fs::path& workDir,
                                     const HandleNormalizeFunction& normalize, ReadCompanion* companion) {
    std::optional<CallsState>& current = cache_->calls_;
    if (!location) {
        current.reset();
        return;
    }
    std::optional<Stamp> stamp = Stamp::of(*location);
    if (current && current->path == *location && current->stamp && stamp && *current->stamp == *stamp) return;

    ReadOnlyDatabase db = read_cache::snapshot(cache_->stats_, *location, workDir);
    if (companion) companion->calls(db);
    CallsState state;
    state.path = *location;
    state.stamp = stamp;
    // Many calls share few addresses: each address is normalised once.
    std::unordered_map<std::string, std::optional<std::string>> handleOf;
    db.each("select Z_PK, ZADDRESS, ZDATE, ZORIGINATED from ZCALLRECORD", [&](const Row& row) {
        std::int64_t pk = row.int64(0);
        raise(state.lastPK, pk);
        std::optional<std::string> address = row.string(1);
        if (!address) return;
        auto [known, first] = handleOf.try_emplace(std::move(*address));
        if (first) known->second = normalized(normalize, known->first);
        const std::optional<std::string>& handle = known->second;
        if (!handle) return;
        if (row.isNull(2)) return;
        std::optional<AppleTime> time = AppleTime::fromSeconds(row.float64(2));
        if (!time) return;  // a time no read can hold is not counted

        HandleTotals& part = state.part[*handle];
        ++part.calls;
        if (!row.isNull(3) && row.int64(3) != 0) ++part.callsOut;
        raise(part.lastAt, *time);
        auto [maxPK, added] = state.maxPKOf.try_emplace(*handle, pk);
        if (!added) raise(maxPK->second, pk);
        ++state.count;
        raise(state.newest, *time);
    });
    current = std::move(state);
}

void MacReadCache::Locked::readBooks(const std::vector<MacSources::AddressBookFile>& books,
                                     const fs::path& workDir, const HandleNormalizeFunction& normalize,
                                     ReadCompanion* companion) {
    std::map<fs::path, BookState> next;
    for (std::size_t i = 0; i < books.size(); ++i) {
        const fs::path& file = books[i].url;
        std::optional<Stamp> stamp = Stamp::of(file);
        auto kept = cache_->books_.find(file);
        if (kept != cache_->books_.end() && kept->second.stamp && stamp && *kept->second.stamp == *stamp) {
            next.insert_or_assign(file, kept->second);
            continue;
        }
        BookState state =
            readBook(cache_->stats_, file, workDir / ("ab" + std::to_string(i)), normalize, companion, i);
        // A failed or partial read keeps no stamp, so the book is tried again at the next read.
        if (state.readable && state.complete) state.stamp = stamp;
        next.insert_or_assign(file, std::move(state));
    }
    cache_->books_ = std::move(next);
}

// MARK: the cache

MacRead MacReadCache::read(const MacSources& sources, const fs::path& workDir,
                           const HandleNormalizeFunction& normalize, const MacReader::Options& options,
                           ReadCompanion* companion) {
    Locked locked = lock();
    locked.countRead();
    locked.readCalls(sources.calls, workDir, normalize, companion);
    locked.readMessages(sources.messages, workDir, normalize, options.now, companion);
    locked.readBooks(sources.addressBooks, workDir, normalize, companion);
    return locked.makeResult(options);
}

MacReadCache::Stats MacReadCache::stats() {
    std::lock_guard guard(mutex_);
    return stats_;
}

void MacReadCache::reset() {
    forget_ = true;
}

void MacReadCache::forgetIfAsked() {
    if (!forget_.exchange(false)) return;
    chat_.reset();
    calls_.reset();
    books_.clear();
}

}  // namespace plimsy
