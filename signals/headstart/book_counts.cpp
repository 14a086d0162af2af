#include "signals/headstart/book_counts.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "people/base/unicode.h"
#include "signals/reading/read_only_database.h"

namespace plimsy {

bool MacBookCounts::isPerson(const std::string& handle) {
    if (handle.find('@') != std::string::npos) return true;
    // Characters, not bytes: a character takes one byte or more, so a short text needs no count.
    if (handle.size() <= 6) return false;
    bool ascii = std::all_of(handle.begin(), handle.end(), [](char c) { return (c & 0x80) == 0; });
    return (ascii ? handle.size() : unicode::graphemeCount(handle)) > 6;
}

MacBookCounts::People MacBookCounts::people(const BookFacts& facts) {
    static const std::vector<std::vector<std::string>> none;
    const auto& cards = facts.cards ? *facts.cards : none;
    std::vector<std::size_t> parent(cards.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](std::size_t i) {
        while (parent[i] != i) {
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    };
    std::map<std::string, std::size_t> owner;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (const auto& handle : cards[i]) {
            if (!isPerson(handle)) continue;
            auto it = owner.find(handle);
            if (it == owner.end()) {
                owner.emplace(handle, i);
                continue;
            }
            auto ri = root(i), rj = root(it->second);
            if (ri != rj) parent[ri] = rj;
        }
    }
    std::map<std::size_t, std::set<std::string>> byRoot;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        auto& set = byRoot[root(i)];
        for (const auto& handle : cards[i]) {
            if (isPerson(handle)) set.insert(handle);
        }
    }
    People out;
    for (const auto& [index, set] : byRoot) out.people.emplace_back(set.begin(), set.end());
    for (const auto& [handle, tally] : facts.handles) {
        if (owner.count(handle)) continue;
        if (isPerson(handle)) out.people.push_back({handle});
    }
    if (facts.cards) out.contacts = static_cast<std::int64_t>(byRoot.size());
    return out;
}

BookCounts MacBookCounts::counts(const BookFacts& facts, Date now,
                                 const std::optional<std::set<std::string>>& placedKeys,
                                 std::optional<std::int64_t> placedPeople,
                                 const std::function<std::string(const std::string&)>& key,
                                 std::optional<BookLinkedInCounts> linkedIn) {
    const Date yearMark = now.adding(-static_cast<double>(BookCounts::windowDays) * 86'400);
    const bool placing = placedKeys.has_value() && static_cast<bool>(key);
    auto [people, contacts] = MacBookCounts::people(facts);

    BookCounts out;
    out.asOf = now;
    std::int64_t talkedToPlaced = 0;
    for (const auto& person : people) {
        std::int64_t fromMe = 0, fromThem = 0;
        std::optional<Date> lastMe, lastThem;
        for (const auto& handle : person) {
            auto it = facts.handles.find(handle);
            if (it == facts.handles.end()) continue;
            fromMe += it->second.fromMe;
            fromThem += it->second.fromThem;
            if (it->second.lastFromMe && (!lastMe || *lastMe < *it->second.lastFromMe))
                lastMe = it->second.lastFromMe;
            if (it->second.lastFromThem && (!lastThem || *lastThem < *it->second.lastFromThem))
                lastThem = it->second.lastFromThem;
        }
        bool recentMe = lastMe && !(*lastMe < yearMark);
        bool recentThem = lastThem && !(*lastThem < yearMark);
        if (recentMe || recentThem) {
            ++out.talkedTo;
            if (recentMe && recentThem) ++out.twoWay;
            if (placing) {
                for (const auto& handle : person) {
                    if (placedKeys->count(key(handle))) {
                        ++talkedToPlaced;
                        break;
                    }
                }
            }
        } else if (fromMe >= 1 && fromThem >= 1 && fromMe + fromThem >= BookCounts::quietFloor) {
            ++out.quiet;
        }
    }
    out.groupChats = static_cast<std::int64_t>(facts.groups.size());
    for (const auto& time : facts.groups) {
        if (time && !(*time < yearMark)) ++out.groupChatsActive;
    }
    out.contacts = contacts;
    if (placing) {
        out.placed = placedPeople;
        out.talkedToPlaced = talkedToPlaced;
    }
    out.linkedIn = linkedIn;
    return out;
}

BookLinkedInCounts MacBookCounts::linkedIn(const std::vector<LinkedInRecord>& records,
                                           const LinkedInCounts& counts,
                                           const std::map<std::string, Date>& lastTalked, Date now) {
    return linkedIn(
        [&records](const std::function<void(const LinkedInRecord&)>& see) {
            for (const LinkedInRecord& record : records) see(record);
        },
        counts, lastTalked, now);
}

BookLinkedInCounts MacBookCounts::linkedIn(const LinkedInRecordVisit& visit, const LinkedInCounts& counts,
                                           const std::map<std::string, Date>& lastTalked, Date now) {
    const Date twoYearMark = now.adding(-static_cast<double>(BookCounts::linkedInQuietDays) * 86'400);
    std::int64_t quiet = 0;
    visit([&](const LinkedInRecord& record) {
        const LinkedInRow& row = record.row;
        if (!row.hasHistory || row.archived) return;
        std::optional<Date> latest = row.lastMessageAt;
        if (row.match.kind == LinkedInMatch::Kind::likely ||
            row.match.kind == LinkedInMatch::Kind::confirmed) {
            for (const auto& key : record.matchKeys) {
                auto talked = lastTalked.find(key);
                if (talked != lastTalked.end() && (!latest || *latest < talked->second))
                    latest = talked->second;
            }
        }
        const std::optional<Date>& measured = latest ? latest : row.connectedOn;
        if (measured && *measured < twoYearMark) ++quiet;
    });
    return BookLinkedInCounts{counts.connections, counts.inPhone, counts.withHistory, quiet};
}

std::pair<BookFacts, Date> MacBookCountsCache::facts(Date now, bool force, const MacSources& sources,
                                                     const Reader& read) {
    // Taken before the read: a change that lands while it copies moves the stamp, and the next
    // caller reads again rather than keep facts that may lack it.
    MacReadCache::SourcesStamp stamp = MacReadCache::SourcesStamp::of(sources);
    std::unique_lock guard(lock_);
    if (!force && freshUnlocked(now, stamp)) return {*facts_, *readAt_};
    // A forced caller asks for the sources as they are now: a read begun before it asked may
    // have read a database since mended, so it waits that read out and reads itself, unless
    // another caller's read began meanwhile.
    const std::uint64_t asked = begun_;
    while (std::shared_ptr<Flight> running = flight_) {
        ++waiting_;
        landed_.wait(guard, [&] { return running->done; });
        --waiting_;
        if (force && running->number <= asked) continue;
        if (running->error) std::rethrow_exception(running->error);
        return {*running->facts, running->readAt};
    }
    auto flight = std::make_shared<Flight>();
    flight->number = ++begun_;
    flight_ = flight;
    guard.unlock();
    std::shared_ptr<const BookFacts> fresh;
    std::exception_ptr error;
    try {
        ReadOnlyDatabase::CancelScope cancel([flight] { return flight->answered.load(); });
        fresh = std::make_shared<const BookFacts>(read());
    } catch (...) {
        error = std::current_exception();
    }
    guard.lock();
    if (flight->done) return {*flight->facts, flight->readAt};  // offer() answered it meanwhile
    flight->done = true;
    flight->readAt = now;
    flight->error = error;
    flight->facts = fresh;
    if (fresh) {
        facts_ = fresh;
        readAt_ = now;
        stamp_ = std::move(stamp);
        ++reads_;
    }
    flight_.reset();
    guard.unlock();
    landed_.notify_all();
    if (error) std::rethrow_exception(error);
    return {*fresh, now};
}

void MacBookCountsCache::offer(BookFacts facts, Date readAt, MacReadCache::SourcesStamp stamp) {
    auto offered = std::make_shared<const BookFacts>(std::move(facts));
    {
        std::lock_guard guard(lock_);
        facts_ = offered;
        readAt_ = readAt;
        stamp_ = std::move(stamp);
        ++reads_;
        if (flight_) {
            flight_->done = true;
            flight_->facts = offered;
            flight_->readAt = readAt;
            flight_->answered = true;
            flight_.reset();
        }
    }
    landed_.notify_all();
}

bool MacBookCountsCache::due(Date now, const MacSources& sources) const {
    MacReadCache::SourcesStamp stamp = MacReadCache::SourcesStamp::of(sources);
    std::lock_guard guard(lock_);
    return !freshUnlocked(now, stamp);
}

bool MacBookCountsCache::freshUnlocked(Date now, const MacReadCache::SourcesStamp& stamp) const {
    return facts_ && readAt_ && !(now < *readAt_) &&
           now.secondsSince1970 - readAt_->secondsSince1970 < refreshEvery && stamp_.same(stamp);
}

void MacBookCountsCache::forget() {
    std::lock_guard guard(lock_);
    facts_.reset();
    readAt_.reset();
    stamp_ = {};
}

void MacBookCountsCache::setLinkedIn(std::optional<BookLinkedInCounts> counts) {
    std::lock_guard guard(lock_);
    linkedIn_ = counts;
}

std::optional<BookLinkedInCounts> MacBookCountsCache::linkedInCounts() const {
    std::lock_guard guard(lock_);
    return linkedIn_;
}

std::int64_t MacBookCountsCache::reads() const {
    std::lock_guard guard(lock_);
    return reads_;
}

std::int64_t MacBookCountsCache::waiting() const {
    std::lock_guard guard(lock_);
    return waiting_;
}

}  // namespace plimsy
