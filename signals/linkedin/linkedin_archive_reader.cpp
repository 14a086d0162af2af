#include "signals/linkedin/linkedin_archive_reader.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "people/base/unicode.h"
#include "people/sync/records/sync_text.h"
#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/linkedin/linkedin_csv_reader.h"
#include "signals/linkedin/linkedin_dates.h"
#include "signals/linkedin/linkedin_names.h"
#include "signals/linkedin/linkedin_url.h"
#include "signals/linkedin/pair_counts.h"
#include "signals/linkedin/side_thread.h"
#include "signals/linkedin/text_blocks.h"
#include "signals/linkedin/text_numbers.h"

namespace plimsy {

std::string LinkedInConnection::name() const {
    return LinkedInArchiveReader::joinName(firstName, lastName);
}

namespace LinkedInArchiveReader {

namespace {

using Header = LinkedInCSVReader::Header;
using Row = LinkedInCSVReader::Row;
using Columns = std::set<int>;

// The last non-empty part of an entry name after "/"; the whole name when there is none.
std::string lastPart(const std::string& name) {
    std::string last;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::size_t end = slash == std::string::npos ? name.size() : slash;
        if (end > start) last = name.substr(start, end - start);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return last.empty() ? name : last;
}

std::string lowerPart(const std::string& name) {
    return unicode::lowercased(lastPart(name));
}

std::string trimmed(const std::string& text) {
    return unicode::trimWhitespace(text);
}

std::string_view trimSpacesAndTabs(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> splitCell(std::string_view cell, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= cell.size()) {
        const std::size_t end = cell.find_first_of(separators, start);
        const std::string_view part = trimSpacesAndTabs(
            cell.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!part.empty()) parts.push_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// "yes" in any letter case.
bool isYes(const std::string& text) {
    return unicode::lowercased(text) == "yes";
}

void insertIf(Columns& columns, std::optional<int> column) {
    if (column) columns.insert(*column);
}

struct FileRead {
    std::optional<Header> header;
    int preambleRows = 0;
};

// One more of something a file holds than `most`: the export is larger than any LinkedIn sends.
void count(std::size_t& held, std::size_t most) {
    if (++held > most) throw LinkedInArchiveError::tooManyRows();
}

// Streams one entry through a CSV reader; a file that ends inside an open quote was cut short,
// and one with more than `most.rows` rows after its header, or more than `most.bytes` bytes, is
// refused at the row or the chunk past them (the chunk is not read).
// `beforeChunk` runs before each chunk is parsed and may throw to stop the read.
struct FileCaps {
    std::size_t rows = 0;
    std::uint64_t bytes = 0;
};

FileRead readCSV(const LinkedInArchiveSource& source, const std::string& entry,
                 const std::function<std::optional<Columns>(const Header&)>& isHeader,
                 const std::function<void(Row&)>& onRow, LinkedInArchiveReport& report,
                 const std::function<void()>& beforeChunk, FileCaps most) {
    std::size_t rows = 0;
    LinkedInCSVReader reader(isHeader, [&rows, most, &onRow](Row& row) {
        count(rows, most.rows);
        onRow(row);
    });
    std::uint64_t bytes = 0;
    source.read(entry, [&reader, &beforeChunk, &bytes, most](std::string_view chunk) {
        beforeChunk();
        bytes += chunk.size();
        if (bytes > most.bytes) throw LinkedInArchiveError::tooManyRows();
        reader.feed(chunk);
    });
    reader.finish();
    if (reader.endedInsideQuotes()) throw LinkedInArchiveError::damaged(lastPart(entry));
    if (reader.header()) report.columns[entry] = reader.header()->columns;
    return {reader.header(), reader.preambleRows()};
}

// The text cut to its first `scalars` Unicode scalars, trimmed again where the cut left white
// space at its end.
std::string cutToLength(std::string text, std::size_t scalars) {
    if (text.size() <= scalars) return text;  // no more bytes than scalars allowed
    std::string cut = SyncText::prefixScalars(text, scalars);
    if (cut.size() == text.size()) return text;
    return trimmed(cut);
}

// The connections' positions by profile link and by name key.
struct Indexes {
    // The position of the connection with the link or the key; a key two connections share
    // names neither.
    std::optional<std::int32_t> byProfile(std::string_view url) const { return found(profiles.find(url)); }
    std::optional<std::int32_t> byName(std::string_view key) const { return found(names.find(key)); }

    static constexpr std::int32_t shared = -2;
    static std::optional<std::int32_t> found(std::int32_t number) {
        if (number < 0) return std::nullopt;
        return number;
    }
    TextNumbers profiles;
    TextNumbers names;  // `shared` for a key two connections share
};

Indexes buildIndexes(const std::vector<LinkedInConnection>& connections) {
    Indexes indexes;
    indexes.profiles.reserve(connections.size());
    indexes.names.reserve(connections.size());
    for (std::size_t i = 0; i < connections.size(); ++i) {
        const auto position = static_cast<std::int32_t>(i);
        std::int32_t& byProfile = indexes.profiles.at(connections[i].profileURL);
        if (byProfile == TextNumbers::none) byProfile = position;
        if (auto key = LinkedInNames::key(connections[i].firstName, connections[i].lastName)) {
            std::int32_t& byName = indexes.names.at(*key);
            byName = byName == TextNumbers::none ? position : Indexes::shared;
        }
    }
    return indexes;
}

// Thrown into a reader whose read is no longer wanted: another entry refused the export.
struct EntryReadStopped {};

// What the other entries' readers wait on while the connections are read on the calling
// thread: the connections' indexes once they stand, or the word that the read is over.
// Thread-safe; the indexes must outlive every reader that waited.
class ConnectionIndexGate {
public:
    void open(const Indexes& indexes) {
        const std::lock_guard<std::mutex> held(mutex_);
        indexes_ = &indexes;
        changed_.notify_all();
    }
    void close() {
        const std::lock_guard<std::mutex> held(mutex_);
        closed_ = true;
        changed_.notify_all();
    }
    // The indexes once open; throws EntryReadStopped once closed.
    const Indexes& wait() {
        std::unique_lock<std::mutex> held(mutex_);
        changed_.wait(held, [this] { return closed_ || indexes_ != nullptr; });
        if (closed_) throw EntryReadStopped{};
        return *indexes_;
    }
    // Throws EntryReadStopped once closed.
    void stopIfClosed() {
        const std::lock_guard<std::mutex> held(mutex_);
        if (closed_) throw EntryReadStopped{};
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    const Indexes* indexes_ = nullptr;  // guarded by mutex_
    bool closed_ = false;               // guarded by mutex_
};

// The entries read beside the connections, each on a thread of its own (a source runs one
// unzip per read). Leaving the crew's scope any way closes the gate and joins every thread,
// so a refusal or an exception stops every read and, through the source, reaps its tool.
class EntryReadCrew {
public:
    explicit EntryReadCrew(ConnectionIndexGate& gate) : gate_(gate) {}
    EntryReadCrew(const EntryReadCrew&) = delete;
    EntryReadCrew& operator=(const EntryReadCrew&) = delete;
    ~EntryReadCrew() {
        gate_.close();
        reads_.clear();  // joins every read, after the gate that may hold them is closed
    }

    // Runs `work` on a new thread (never on this one: it may wait for the connections); the
    // number names it to `finish`.
    std::size_t start(std::function<void()> work) {
        reads_.push_back(std::make_unique<SideThread>());
        reads_.back()->startElsewhere(work);
        return reads_.size() - 1;
    }
    // Waits for the work to end and throws what it threw.
    void finish(std::size_t number) { reads_[number]->finish(); }

private:
    ConnectionIndexGate& gate_;
    std::vector<std::unique_ptr<SideThread>> reads_;
};

std::vector<LinkedInConnection> readConnections(const LinkedInArchiveSource& source, const std::string& entry,
                                                LinkedInArchiveReport& report, const Caps& caps) {
    struct Wanted {
        std::optional<int> first, last, url, email, company, title, connected;
    } at;
    std::vector<LinkedInConnection> connections;
    TextNumbers seen;  // the links read, each a number other than `none`
    const auto isHeader = [&at](const Header& header) -> std::optional<Columns> {
        Wanted found;
        found.first = header.indexContaining({"first", "name"});
        found.last = header.indexContaining({"last", "name"});
        found.url = header.index("url");
        if (!found.url) found.url = header.indexContaining({"url"});
        if (!found.first || !found.last || !found.url) return std::nullopt;
        found.email = header.indexContaining({"email"});
        found.company = header.indexContaining({"company"});
        found.title = header.indexContaining({"position"});
        if (!found.title) found.title = header.indexContaining({"title"});
        found.connected = header.indexContaining({"connected"});
        at = found;
        Columns keep{*found.first, *found.last, *found.url};
        insertIf(keep, found.email);
        insertIf(keep, found.company);
        insertIf(keep, found.title);
        insertIf(keep, found.connected);
        return keep;
    };
    const auto onRow = [&](const Row& row) {
        const std::string first = cutToLength(trimmed(row.text(at.first)), mostNameScalars);
        const std::string last = cutToLength(trimmed(row.text(at.last)), mostNameScalars);
        const auto url = LinkedInURL::canonical(row.text(at.url));
        const auto isNew = [&seen](const std::string& link) {
            std::int32_t& held = seen.at(link);
            if (held != TextNumbers::none) return false;
            held = 0;
            return true;
        };
        if (!url || (first.empty() && last.empty()) || !isNew(*url)) {
            ++report.rowsSkipped;
            return;
        }
        LinkedInConnection connection;
        connection.profileURL = *url;
        connection.firstName = first;
        connection.lastName = last;
        if (at.email) {
            std::string email = trimmed(row.text(at.email));
            if (email.find('@') != std::string::npos && email.size() <= mostEmailBytes)
                connection.email = std::move(email);
        }
        connection.company = cutToLength(trimmed(row.text(at.company)), mostCompanyScalars);
        connection.position = cutToLength(trimmed(row.text(at.title)), mostTitleScalars);
        if (at.connected)
            if (const std::string* cell = row.find(*at.connected))
                connection.connectedOn = LinkedInDates::day(*cell);
        connections.push_back(std::move(connection));
    };
    const FileRead read =
        readCSV(source, entry, isHeader, onRow, report, [] {}, {caps.connections, caps.connectionsBytes});
    report.preambleRows = read.preambleRows;
    return connections;
}

// The kept messages from one party to another: how many, and the latest time in seconds since
// 1970 (0 when none of them has one after 1970).
struct MessagePairCount {
    std::int64_t messages = 0;
    double latest = 0;
};

// A sender's and a recipient's party numbers as one key, the sender's in the high half.
std::uint64_t messagePair(std::int32_t sender, std::int32_t recipient) {
    return (std::uint64_t{static_cast<std::uint32_t>(sender)} << 32) | static_cast<std::uint32_t>(recipient);
}

// A sender's or recipient's pair of cells as far as it reads without the connections: the
// canonical profile link and the name key, at least one of them, and how many rows named it.
struct MessageParty {
    std::optional<std::string> url;
    std::optional<std::string> key;
    std::int64_t uses = 0;
};

// The messages file read while the connections are still being read: the kept rows are counted
// by sender and recipient, named by their number in `parties`, to be tied to connections once
// those stand. What it holds grows with the parties, not with the rows.
struct MessagesRead {
    bool foundHeader = false;
    std::vector<MessageParty> parties;   // in the order rows first named them
    PairCounts<MessagePairCount> pairs;  // by `messagePair`
    std::int64_t kept = 0;               // rows with both parties, the sum of the pairs' messages
    std::int64_t notTied = 0;
};

// The sender or recipient cells already read: each pair of texts (a profile link and a name) to
// its party number, or to none, held as `TextNumbers` holds its texts.
class MessagePartyCells {
public:
    // The texts as kept here, and what they stand for.
    struct Known {
        const char* text = nullptr;  // the profile link's bytes, then the name's
        std::uint32_t profileSize = 0;
        std::uint32_t nameSize = 0;
        std::optional<std::int32_t> number;

        bool holds(std::string_view profile, std::string_view name) const {
            return profile.size() == profileSize && name.size() == nameSize &&
                   std::memcmp(text, profile.data(), profileSize) == 0 &&
                   std::memcmp(text + profileSize, name.data(), nameSize) == 0;
        }
    };

    // The texts' entry; `make` gives the number of texts not seen before, once.
    template <class Make>
    const Known& find(std::string_view profile, std::string_view name, Make&& make) {
        const std::uint64_t hash = hashOf(profile, name);
        if ((size_ + 1) * 4 > slots_.size() * 3) grow();
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = static_cast<std::size_t>(hash) & mask;
        for (; slots_[slot].known.text; slot = (slot + 1) & mask)
            if (slots_[slot].hash == hash && slots_[slot].known.holds(profile, name))
                return slots_[slot].known;
        Slot& made = slots_[slot];
        made.hash = hash;
        made.known.text = texts_.keep(profile, name);
        made.known.profileSize = static_cast<std::uint32_t>(profile.size());
        made.known.nameSize = static_cast<std::uint32_t>(name.size());
        made.known.number = make();
        ++size_;
        return made.known;
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        Known known;  // free while its text is null
    };

    static std::uint64_t hashOf(std::string_view profile, std::string_view name) {
        const std::uint64_t first = std::hash<std::string_view>{}(profile);
        return first ^
               (std::hash<std::string_view>{}(name) + 0x9e3779b97f4a7c15ull + (first << 6) + (first >> 2));
    }
    void grow() {
        std::vector<Slot> slots(slots_.empty() ? 1024 : slots_.size() * 2);
        const std::size_t mask = slots.size() - 1;
        for (const Slot& held : slots_) {
            if (!held.known.text) continue;
            std::size_t slot = static_cast<std::size_t>(held.hash) & mask;
            while (slots[slot].known.text) slot = (slot + 1) & mask;
            slots[slot] = held;
        }
        slots_ = std::move(slots);
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    TextBlocks texts_;
};

// The messages' rows handed from the thread parsing the file to a thread tying them to
// parties, in batches: the tying takes about as long as the parsing, so the two run side by
// side. Rows are tied in file order. A few batches at most are in flight, their cells' room kept
// from batch to batch, so what the pipe holds does not grow with the file.
class MessageRowPipe {
public:
    // The cells of a row, in this order.
    enum Cell : std::size_t {
        draftCell,
        recipientURLsCell,
        toCell,
        senderURLCell,
        fromCell,
        dateCell,
        cellCount
    };
    static constexpr std::size_t rowsPerBatch = 1024;
    static constexpr std::size_t batchesInFlight = 4;

    // `tie` runs on the pipe's thread, row by row.
    explicit MessageRowPipe(std::function<void(const std::string* cells)> tie) : tie_(std::move(tie)) {
        thread_ = std::thread([this] { tieAll(); });
    }
    MessageRowPipe(const MessageRowPipe&) = delete;
    MessageRowPipe& operator=(const MessageRowPipe&) = delete;
    // Without `finish`, what is not tied yet is dropped.
    ~MessageRowPipe() {
        if (!thread_.joinable()) return;
        {
            const std::lock_guard<std::mutex> held(mutex_);
            abandoned_ = true;
            changed_.notify_all();
        }
        thread_.join();
    }

    // The cells of the next row to fill, `cellCount` of them; throws what the tying threw.
    std::string* nextRow() {
        if (filling_ && filling_->rows == rowsPerBatch) hand(std::move(filling_));
        if (!filling_) filling_ = emptyBatch();
        return &filling_->cells[cellCount * filling_->rows++];
    }
    // Hands the last rows over and waits until every row is tied; throws what the tying threw.
    void finish() {
        if (filling_ && filling_->rows > 0) hand(std::move(filling_));
        {
            const std::lock_guard<std::mutex> held(mutex_);
            done_ = true;
            changed_.notify_all();
        }
        thread_.join();
        if (error_) std::rethrow_exception(error_);
    }

private:
    struct Batch {
        std::vector<std::string> cells = std::vector<std::string>(rowsPerBatch * cellCount);
        std::size_t rows = 0;
    };

    std::unique_ptr<Batch> emptyBatch() {
        std::unique_lock<std::mutex> held(mutex_);
        changed_.wait(held, [this] { return error_ || !empty_.empty() || made_ < batchesInFlight; });
        if (error_) std::rethrow_exception(error_);
        if (empty_.empty()) {
            ++made_;
            return std::make_unique<Batch>();
        }
        std::unique_ptr<Batch> batch = std::move(empty_.back());
        empty_.pop_back();
        return batch;
    }
    void hand(std::unique_ptr<Batch> batch) {
        const std::lock_guard<std::mutex> held(mutex_);
        full_.push_back(std::move(batch));
        changed_.notify_all();
    }
    void tieAll() {
        try {
            for (;;) {
                std::unique_ptr<Batch> batch;
                {
                    std::unique_lock<std::mutex> held(mutex_);
                    changed_.wait(held, [this] { return abandoned_ || done_ || !full_.empty(); });
                    if (abandoned_ || full_.empty()) return;
                    batch = std::move(full_.front());
                    full_.pop_front();
                }
                for (std::size_t row = 0; row < batch->rows; ++row) tie_(&batch->cells[cellCount * row]);
                batch->rows = 0;
                const std::lock_guard<std::mutex> held(mutex_);
                empty_.push_back(std::move(batch));
                changed_.notify_all();
            }
        } catch (...) {
            const std::lock_guard<std::mutex> held(mutex_);
            error_ = std::current_exception();
            changed_.notify_all();
        }
    }

    std::function<void(const std::string* cells)> tie_;
    std::unique_ptr<Batch> filling_;  // the parsing thread's own
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<Batch>> full_;    // guarded by mutex_
    std::vector<std::unique_ptr<Batch>> empty_;  // guarded by mutex_
    std::size_t made_ = 0;                       // guarded by mutex_
    bool done_ = false;                          // guarded by mutex_
    bool abandoned_ = false;                     // guarded by mutex_
    std::exception_ptr error_;                   // guarded by mutex_; set once, by the tying thread
    std::thread thread_;
};

MessagesRead readMessages(const LinkedInArchiveSource& source, const std::string& entry,
                          LinkedInArchiveReport& report, const std::function<void()>& beforeChunk,
                          const Caps& caps) {
    struct Wanted {
        std::optional<int> date, from, senderURL, to, recipientURLs, draft;
    } at;
    MessagesRead out;
    // The same sender or recipient cells come back on row after row: each pair of texts is
    // read once; every row naming it still counts in its uses. Nothing for a pair with neither
    // a profile link nor a name key: no connection can be it.
    MessagePartyCells seen;
    // Rows of one conversation follow each other and name the same two parties, the member on
    // almost every row: the last few look-ups are kept beside the table (its entries' texts never
    // move), and a row that names one of them costs no hashing. The uses are counted apart
    // from the parties, in a list small enough to stay in the cache.
    std::array<MessagePartyCells::Known, 4> recent;
    std::size_t nextRecent = 0;
    std::vector<std::int64_t> uses;  // by party number
    std::size_t cellsKept = 0;       // the pairs of cells in `seen`
    std::uint64_t cellBytesKept = 0;
    constexpr std::size_t noPair = SIZE_MAX;
    std::array<std::pair<std::uint64_t, std::size_t>, 2> recentPairs{{{0, noPair}, {0, noPair}}};
    const auto party = [&](std::string_view profile, std::string_view name) -> std::optional<std::int32_t> {
        std::optional<std::int32_t> number;
        const auto known = std::ranges::find_if(
            recent, [&](const MessagePartyCells::Known& k) { return k.text && k.holds(profile, name); });
        if (known != recent.end()) {
            number = known->number;
        } else {
            const MessagePartyCells::Known& found =
                seen.find(profile, name, [&]() -> std::optional<std::int32_t> {
                    // Every pair of cells kept counts, whether it names a party or not: those
                    // that name no one are kept too, to be passed over when they come again.
                    count(cellsKept, caps.messageParties);
                    cellBytesKept += profile.size() + name.size();
                    if (cellBytesKept > caps.messagePartyBytes) throw LinkedInArchiveError::tooManyRows();
                    MessageParty read;
                    if (!profile.empty()) read.url = LinkedInURL::canonical(profile);
                    if (!name.empty()) read.key = LinkedInNames::keyOfWhole(name);
                    if (!read.url && !read.key) return std::nullopt;
                    const auto made = static_cast<std::int32_t>(out.parties.size());
                    out.parties.push_back(std::move(read));
                    uses.push_back(0);
                    return made;
                });
            number = found.number;
            recent[nextRecent] = found;
            nextRecent = (nextRecent + 1) % recent.size();
        }
        if (number) ++uses[static_cast<std::size_t>(*number)];
        return number;
    };

    const auto isHeader = [&at](const Header& header) -> std::optional<Columns> {
        Wanted found;
        found.date = header.index("date");
        if (!found.date) found.date = header.indexContaining({"date"});
        found.from = header.index("from");
        found.senderURL = header.indexContaining({"sender", "url"});
        if (!found.date || (!found.from && !found.senderURL)) return std::nullopt;
        found.to = header.index("to");
        found.recipientURLs = header.indexContaining({"recipient", "url"});
        found.draft = header.indexContaining({"draft"});
        at = found;
        Columns keep{*found.date};
        insertIf(keep, found.from);
        insertIf(keep, found.senderURL);
        insertIf(keep, found.to);
        insertIf(keep, found.recipientURLs);
        insertIf(keep, found.draft);
        return keep;
    };
    using Cell = MessageRowPipe::Cell;
    // One row's cells, a missing one empty, tied on the pipe's thread.
    const auto tie = [&](const std::string* cells) {
        if (at.draft && isYes(cells[Cell::draftCell])) return;
        const std::string_view recipientProfiles = cells[Cell::recipientURLsCell];
        const std::string_view recipientNames = cells[Cell::toCell];
        // Most rows name one recipient: the cells are split only when they hold a comma.
        std::string_view singleProfile;
        bool oneRecipient = true;
        if (recipientProfiles.find(',') == std::string_view::npos) {
            singleProfile = trimSpacesAndTabs(recipientProfiles);
        } else {
            const auto profiles = splitCell(recipientProfiles, ",");
            oneRecipient = profiles.size() <= 1;
            if (!profiles.empty()) singleProfile = profiles.front();
        }
        if (singleProfile.empty() && recipientNames.find(',') != std::string_view::npos) {
            const auto names = splitCell(recipientNames, ",");
            for (std::size_t i = 1; i < names.size() && oneRecipient; ++i)
                for (const std::string& token : LinkedInNames::tokens(names[i]))
                    if (!LinkedInNames::isNameSuffix(token)) {
                        oneRecipient = false;
                        break;
                    }
        }
        if (!oneRecipient) {
            ++out.notTied;
            return;
        }
        const auto sender = party(cells[Cell::senderURLCell], cells[Cell::fromCell]);
        if (!sender) {
            ++out.notTied;
            return;
        }
        const auto recipient = party(singleProfile, recipientNames);
        if (!recipient) {
            ++out.notTied;
            return;
        }
        double date = 0;
        if (const auto moment = LinkedInDates::moment(cells[Cell::dateCell])) date = moment->secondsSince1970;
        // A conversation's rows go back and forth between the same two parties: its two pairs
        // are kept at hand, by their place in the list of counts (which may move as it grows).
        const std::uint64_t key = messagePair(*sender, *recipient);
        std::size_t place = noPair;
        for (const auto& [recentKey, recentPlace] : recentPairs)
            if (recentPlace != noPair && recentKey == key) place = recentPlace;
        if (place == noPair) {
            place = out.pairs.placeOf(key);
            recentPairs[1] = recentPairs[0];
            recentPairs[0] = {key, place};
        }
        MessagePairCount& count = out.pairs.count(place);
        ++count.messages;
        if (date > count.latest) count.latest = date;
        ++out.kept;
    };
    MessageRowPipe pipe(tie);
    // The row's texts are swapped into the pipe's cells, not copied: the cells' old room goes
    // back to the reader for the rows after. A column two cells name (an odd header) is taken
    // once and copied.
    const auto onRow = [&](Row& row) {
        std::string* cells = pipe.nextRow();
        // In the order of the cells.
        const std::array<std::optional<int>, Cell::cellCount> columns{
            at.draft, at.recipientURLs, at.to, at.senderURL, at.from, at.date};
        for (std::size_t cell = 0; cell < columns.size(); ++cell) {
            const std::optional<int> column = columns[cell];
            std::size_t earlier = 0;
            while (earlier < cell && columns[earlier] != column) ++earlier;
            if (!column) {
                cells[cell].clear();
            } else if (earlier < cell) {
                cells[cell].assign(cells[earlier]);
            } else {
                row.take(*column, cells[cell]);
            }
        }
    };
    out.foundHeader =
        readCSV(source, entry, isHeader, onRow, report, beforeChunk, {caps.messages, caps.messagesBytes})
            .header.has_value();
    pipe.finish();
    for (std::size_t i = 0; i < out.parties.size(); ++i) out.parties[i].uses = uses[i];
    return out;
}

// Ties the messages to the connections: each party is a connection by its profile link, else
// by its name key, else an unknown party by its key or link; the unknown party most rows name
// is the member, and each message between the member and one connection counts for it.
void countMessages(const MessagesRead& messages, const Indexes& indexes,
                   std::vector<LinkedInConnection>& connections, LinkedInArchiveReport& report) {
    if (!messages.foundHeader) {
        report.missing.push_back("messages");
        return;
    }
    // A connection's position, or -(k+1) for the k-th unknown party.
    std::vector<std::int32_t> ids;
    ids.reserve(messages.parties.size());
    std::unordered_map<std::string, std::int32_t> unknowns;  // identity to its number
    std::vector<std::int64_t> tallies;
    for (const MessageParty& party : messages.parties) {
        if (party.url) {
            if (const auto position = indexes.byProfile(*party.url)) {
                ids.push_back(*position);
                continue;
            }
        }
        if (party.key) {
            if (const auto position = indexes.byName(*party.key)) {
                ids.push_back(*position);
                continue;
            }
        }
        std::string identity = party.key ? "n:" + *party.key : "u:" + *party.url;
        const auto [it, added] =
            unknowns.emplace(std::move(identity), static_cast<std::int32_t>(unknowns.size()));
        if (added) tallies.push_back(0);
        tallies[static_cast<std::size_t>(it->second)] += party.uses;
        ids.push_back(-(it->second + 1));
    }
    std::int64_t notTied = messages.notTied;
    if (unknowns.empty()) {
        report.memberNotFound = messages.kept > 0;
        report.messagesNotTied = messages.kept + notTied;
        return;
    }
    std::int32_t member = 0;
    for (std::size_t k = 1; k < tallies.size(); ++k)
        if (tallies[k] > tallies[static_cast<std::size_t>(member)]) member = static_cast<std::int32_t>(k);
    const std::int32_t memberId = -(member + 1);
    // Counts and latest times add up the same in any order: the pairs are taken as they lie.
    for (const auto& [key, count] : messages.pairs.entries()) {
        const std::int32_t sender = ids[static_cast<std::size_t>(key >> 32)];
        const std::int32_t recipient = ids[static_cast<std::size_t>(key & 0xffffffffu)];
        const bool memberSent = sender == memberId;
        const bool memberReceived = recipient == memberId;
        const std::int32_t other = memberSent ? recipient : sender;
        if (other < 0 || memberSent == memberReceived) {
            notTied += count.messages;
            continue;
        }
        LinkedInConnection& connection = connections[static_cast<std::size_t>(other)];
        if (memberSent) {
            connection.messagesSent += count.messages;
        } else {
            connection.messagesReceived += count.messages;
        }
        if (count.latest > 0 &&
            (!connection.lastMessageAt || count.latest > connection.lastMessageAt->secondsSince1970))
            connection.lastMessageAt = Date::since1970(count.latest);
        report.messagesCounted += count.messages;
    }
    report.messagesNotTied = notTied;
}

std::vector<LinkedInPosition> readPositions(const LinkedInArchiveSource& source, const std::string& entry,
                                            LinkedInArchiveReport& report,
                                            const std::function<void()>& beforeChunk, const Caps& caps) {
    struct Wanted {
        std::optional<int> company, start, finish;
    } at;
    std::vector<LinkedInPosition> positions;
    const auto isHeader = [&at](const Header& header) -> std::optional<Columns> {
        Wanted found;
        found.company = header.indexContaining({"company"});
        if (!found.company) return std::nullopt;
        found.start = header.indexContaining({"start"});
        found.finish = header.indexContaining({"finish"});
        if (!found.finish) found.finish = header.indexContaining({"end"});
        at = found;
        Columns keep{*found.company};
        insertIf(keep, found.start);
        insertIf(keep, found.finish);
        return keep;
    };
    const auto onRow = [&](const Row& row) {
        std::string company = cutToLength(trimmed(row.text(at.company)), mostCompanyScalars);
        if (company.empty()) return;
        const std::string start = row.text(at.start);
        const std::string finish = row.text(at.finish);
        positions.push_back({std::move(company), LinkedInDates::year(start), LinkedInDates::year(finish),
                             LinkedInDates::startedOn(start), LinkedInDates::finishedOn(finish)});
    };
    const FileRead read =
        readCSV(source, entry, isHeader, onRow, report, beforeChunk, {caps.positions, caps.positionsBytes});
    if (!read.header) report.missing.push_back("positions");
    report.positions = static_cast<std::int64_t>(positions.size());
    return positions;
}

// The endorsements' connections; waits at the gate for the connections before the first chunk.
std::set<std::int32_t> readEndorsements(const LinkedInArchiveSource& source, const std::string& entry,
                                        ConnectionIndexGate& gate, LinkedInArchiveReport& report,
                                        const Caps& caps) {
    struct Wanted {
        std::optional<int> url, first, last;
    } at;
    std::set<std::int32_t> named;
    const Indexes* indexes = nullptr;
    const auto isHeader = [&at](const Header& header) -> std::optional<Columns> {
        Wanted found;
        found.url = header.indexContaining({"url"});
        found.first = header.indexContaining({"first", "name"});
        found.last = header.indexContaining({"last", "name"});
        if (!found.url && !(found.first && found.last)) return std::nullopt;
        at = found;
        Columns keep;
        insertIf(keep, found.url);
        insertIf(keep, found.first);
        insertIf(keep, found.last);
        return keep;
    };
    const auto onRow = [&](const Row& row) {
        if (at.url) {
            if (const auto url = LinkedInURL::canonical(row.text(at.url))) {
                if (const auto position = indexes->byProfile(*url)) {
                    named.insert(*position);
                    return;
                }
            }
        }
        if (at.first && at.last) {
            if (const auto key = LinkedInNames::key(row.text(at.first), row.text(at.last)))
                if (const auto position = indexes->byName(*key)) named.insert(*position);
        }
    };
    readCSV(source, entry, isHeader, onRow, report, [&indexes, &gate] { indexes = &gate.wait(); },
            {caps.endorsements, caps.endorsementsBytes});
    return named;
}

// The area codes by connection; waits at the gate for the connections before the first chunk.
std::map<std::int32_t, std::set<std::string>> readContacts(const LinkedInArchiveSource& source,
                                                           const std::string& entry,
                                                           ConnectionIndexGate& gate,
                                                           LinkedInArchiveReport& report, const Caps& caps) {
    struct Wanted {
        std::optional<int> first, last, phone;
    } at;
    std::map<std::int32_t, std::set<std::string>> codes;
    std::size_t numbers = 0;  // the phone numbers of the contacts that are connections
    const Indexes* indexes = nullptr;
    const auto isHeader = [&at](const Header& header) -> std::optional<Columns> {
        Wanted found;
        found.first = header.indexContaining({"first", "name"});
        found.last = header.indexContaining({"last", "name"});
        found.phone = header.indexContaining({"phone"});
        if (!found.first || !found.last || !found.phone) return std::nullopt;
        at = found;
        return Columns{*found.first, *found.last, *found.phone};
    };
    const auto onRow = [&](const Row& row) {
        const auto key = LinkedInNames::key(row.text(at.first), row.text(at.last));
        if (!key) return;
        const auto position = indexes->byName(*key);
        if (!position) return;
        auto& set = codes[*position];
        const std::string phones = row.text(at.phone);
        for (std::string_view part : splitCell(phones, ",;")) {
            count(numbers, caps.contactNumbers);
            if (auto code = LinkedInNames::areaCode(part)) set.insert(std::move(*code));
        }
    };
    readCSV(source, entry, isHeader, onRow, report, [&indexes, &gate] { indexes = &gate.wait(); },
            {caps.contacts, caps.contactsBytes});
    return codes;
}

// What a reader on its own thread found of the report: the columns it read and its counts.
void mergeColumns(LinkedInArchiveReport& report, LinkedInArchiveReport& part) {
    for (auto& [entry, columns] : part.columns) report.columns.insert_or_assign(entry, std::move(columns));
}

}  // namespace

std::string joinName(std::string_view first, std::string_view last) {
    if (first.empty()) return std::string(last);
    if (last.empty()) return std::string(first);
    return std::string(first) + " " + std::string(last);
}

std::optional<std::string> findFile(const std::vector<std::string>& entries, std::string_view word) {
    const std::string wanted = std::string(word) + ".csv";
    std::optional<std::string> best;
    for (const std::string& entry : entries) {
        if (lowerPart(entry) != wanted) continue;
        if (!best || entry.size() < best->size()) best = entry;
    }
    return best;
}

LinkedInParsedArchive read(const LinkedInArchiveSource& source,
                           const std::function<void(const std::vector<LinkedInConnection>&)>& connectionsRead,
                           const std::function<void()>& everyFileRead, const Caps& caps) {
    const std::vector<std::string> entries = source.list();
    LinkedInParsedArchive out;
    LinkedInArchiveReport& report = out.report;

    const auto connectionsFile = findFile(entries, "connections");
    if (!connectionsFile) throw LinkedInArchiveError::noConnections();
    const auto messagesFile = findFile(entries, "messages");
    const auto positionsFile = findFile(entries, "positions");
    std::vector<std::string> endorsementFiles;
    for (const std::string& entry : entries)
        if (lowerPart(entry).find("endorsement") != std::string::npos) endorsementFiles.push_back(entry);
    const auto endorsementFile =
        [&endorsementFiles](std::string_view direction) -> std::optional<std::string> {
        for (const std::string& entry : endorsementFiles)
            if (lowerPart(entry).find(direction) != std::string::npos) return entry;
        return std::nullopt;
    };
    const auto receivedFile = endorsementFile("received");
    const auto givenFile = endorsementFile("given");
    const auto contactsFile = findFile(entries, "contacts");

    // Every other entry streams beside the connections, each through its own read. What they
    // find is taken in the files' fixed order below, and so is the first refusal: the export
    // reads, or refuses, exactly as if the files were read one after the other. Everything the
    // threads use (results, indexes, the gate and its stop check) is declared before the crew,
    // whose end joins them: a refusal from the connections must not end those first.
    Indexes indexes;
    LinkedInArchiveReport messagesReport, positionsReport, receivedReport, givenReport, contactsReport;
    MessagesRead messages;
    std::set<std::int32_t> received, given;
    std::map<std::int32_t, std::set<std::string>> codes;
    ConnectionIndexGate gate;
    const auto stopIfClosed = [&gate] { gate.stopIfClosed(); };
    EntryReadCrew crew(gate);
    std::optional<std::size_t> messagesRead, positionsRead, receivedRead, givenRead, contactsRead;
    if (messagesFile)
        messagesRead = crew.start(
            [&] { messages = readMessages(source, *messagesFile, messagesReport, stopIfClosed, caps); });
    if (positionsFile)
        positionsRead = crew.start([&] {
            out.positions = readPositions(source, *positionsFile, positionsReport, stopIfClosed, caps);
        });
    if (receivedFile)
        receivedRead = crew.start(
            [&] { received = readEndorsements(source, *receivedFile, gate, receivedReport, caps); });
    if (givenFile)
        givenRead =
            crew.start([&] { given = readEndorsements(source, *givenFile, gate, givenReport, caps); });
    if (contactsFile)
        contactsRead =
            crew.start([&] { codes = readContacts(source, *contactsFile, gate, contactsReport, caps); });

    out.connections = readConnections(source, *connectionsFile, report, caps);
    if (out.connections.empty()) throw LinkedInArchiveError::noConnections();
    report.filesRead.push_back(*connectionsFile);
    indexes = buildIndexes(out.connections);
    gate.open(indexes);
    // What is made of the connections is made beside the last reads and the opening the caller
    // starts once they are done; it ends, on every way out, before the connections change or go.
    SideThread onConnections;
    if (connectionsRead)
        onConnections.start(
            [&connectionsRead, &connections = out.connections] { connectionsRead(connections); });

    // Every read ends here, in the files' order, so that a refusal is the first one in that
    // order; past this point none can come.
    for (const std::optional<std::size_t>& started :
         {messagesRead, positionsRead, receivedRead, givenRead, contactsRead})
        if (started) crew.finish(*started);
    if (everyFileRead) everyFileRead();
    onConnections.finish();

    if (messagesRead) {
        mergeColumns(report, messagesReport);
        countMessages(messages, indexes, out.connections, report);
        messages = {};
        report.filesRead.push_back(*messagesFile);
    } else {
        report.missing.push_back("messages");
    }

    if (positionsRead) {
        mergeColumns(report, positionsReport);
        report.missing.insert(report.missing.end(), positionsReport.missing.begin(),
                              positionsReport.missing.end());
        report.positions = positionsReport.positions;
        report.filesRead.push_back(*positionsFile);
    } else {
        report.missing.push_back("positions");
    }

    // Either endorsements file marks the connections it names, or is noted missing.
    const auto takeEndorsements =
        [&](const std::optional<std::size_t>& readAt, const std::optional<std::string>& file,
            LinkedInArchiveReport& fileReport, const std::set<std::int32_t>& positions,
            bool LinkedInConnection::*mark, std::int64_t& count, const char* missing) {
            if (!readAt) {
                report.missing.push_back(missing);
                return;
            }
            mergeColumns(report, fileReport);
            for (std::int32_t position : positions)
                out.connections[static_cast<std::size_t>(position)].*mark = true;
            count = static_cast<std::int64_t>(positions.size());
            report.filesRead.push_back(*file);
        };
    takeEndorsements(receivedRead, receivedFile, receivedReport, received, &LinkedInConnection::endorsedYou,
                     report.endorsementsReceived, "endorsements received");
    takeEndorsements(givenRead, givenFile, givenReport, given, &LinkedInConnection::youEndorsed,
                     report.endorsementsGiven, "endorsements given");

    if (contactsRead) {
        mergeColumns(report, contactsReport);
        for (auto& [position, set] : codes)
            out.connections[static_cast<std::size_t>(position)].areaCodes = std::move(set);
        report.filesRead.push_back(*contactsFile);
    }

    report.connections = static_cast<std::int64_t>(out.connections.size());
    return out;
}

}  // namespace LinkedInArchiveReader

void to_json(nlohmann::json& json, const LinkedInArchiveReport& report) {
    json = nlohmann::json::object();
    json["filesRead"] = report.filesRead;
    json["missing"] = report.missing;
    json["columns"] = report.columns;
    json["preambleRows"] = report.preambleRows;
    json["connections"] = report.connections;
    json["rowsSkipped"] = report.rowsSkipped;
    json["messagesCounted"] = report.messagesCounted;
    json["messagesNotTied"] = report.messagesNotTied;
    json["memberNotFound"] = report.memberNotFound;
    json["positions"] = report.positions;
    json["endorsementsReceived"] = report.endorsementsReceived;
    json["endorsementsGiven"] = report.endorsementsGiven;
}

void from_json(const nlohmann::json& json, LinkedInArchiveReport& report) {
    json.at("filesRead").get_to(report.filesRead);
    json.at("missing").get_to(report.missing);
    json.at("columns").get_to(report.columns);
    json.at("preambleRows").get_to(report.preambleRows);
    json.at("connections").get_to(report.connections);
    json.at("rowsSkipped").get_to(report.rowsSkipped);
    json.at("messagesCounted").get_to(report.messagesCounted);
    json.at("messagesNotTied").get_to(report.messagesNotTied);
    json.at("memberNotFound").get_to(report.memberNotFound);
    json.at("positions").get_to(report.positions);
    json.at("endorsementsReceived").get_to(report.endorsementsReceived);
    json.at("endorsementsGiven").get_to(report.endorsementsGiven);
}

}  // namespace plimsy
