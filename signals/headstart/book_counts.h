// The book counts of the Home page and of every sync delta, computed from one read of book
// facts: people (cards merged where they share a handle), who the user talked to in the last
// 365 days, two-way contact, quiet people, group chats and contacts. The cache keeps the
// facts of the last read for an hour, and only while the databases they were read from are
// unchanged.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "people/linkedin/linkedin_records.h"
#include "people/sync/book_counts.h"
#include "signals/cache/mac_read_cache.h"
#include "signals/headstart/book_facts.h"
#include "signals/reading/mac_sources.h"

namespace plimsy {

namespace MacBookCounts {

// A handle with an at sign or more than 6 characters; short numbers are no person.
bool isPerson(const std::string& handle);

struct People {
    std::vector<std::vector<std::string>> people;
    std::optional<std::int64_t> contacts;
};
People people(const BookFacts& facts);

BookCounts counts(const BookFacts& facts, Date now, const std::optional<std::set<std::string>>& placedKeys,
                  std::optional<std::int64_t> placedPeople,
                  const std::function<std::string(const std::string&)>& key,
                  std::optional<BookLinkedInCounts> linkedIn);

// The LinkedIn figure: the page's connections, in-phone and with-history counts, and how many
// connections with history, not archived, have had no contact for two years. A connection's
// latest contact is its last LinkedIn message or, when it is matched (likely or confirmed, not
// rejected), the latest talk time in `lastTalked` of any of its match keys; without either,
// the connection date stands in.
BookLinkedInCounts linkedIn(const std::vector<LinkedInRecord>& records, const LinkedInCounts& counts,
                            const std::map<std::string, Date>& lastTalked, Date now);
// The same over the records that `visit` hands to its argument one at a time.
using LinkedInRecordVisit = std::function<void(const std::function<void(const LinkedInRecord&)>&)>;
BookLinkedInCounts linkedIn(const LinkedInRecordVisit& visit, const LinkedInCounts& counts,
                            const std::map<std::string, Date>& lastTalked, Date now);

}  // namespace MacBookCounts

class MacBookCountsCache {
public:
    using Reader = std::function<BookFacts()>;

    // Cached facts while younger than refreshEvery (and not from the future) and while the
    // stamps of the sources' databases equal those taken before the read that made them, else
    // a fresh read of `sources` outside the lock. Reads never overlap: a caller that comes while one runs
    // waits for it and takes its result (its facts, or its error), so callers that miss the cache
    // together make one copy of the databases; but a forced caller takes only the result of a read
    // begun after it asked, and else reads once that read ends. A failed read leaves the cache as
    // it was.
    std::pair<BookFacts, Date> facts(Date now, bool force, const MacSources& sources, const Reader& read);
    // Facts read elsewhere from copies made at `readAt` (a sync build's) of databases whose stamps
    // before the copies were `stamp`: kept as the last read's,
    // and given at once to a read that runs and to its waiting callers; that read is cancelled
    // (ReadOnlyDatabase::CancelScope) and what it finds afterwards is dropped.
    void offer(BookFacts facts, Date readAt, MacReadCache::SourcesStamp stamp);
    // Whether facts(now, false, sources, …) would run its read.
    bool due(Date now, const MacSources& sources) const;
    void forget();
    void setLinkedIn(std::optional<BookLinkedInCounts> counts);
    std::optional<BookLinkedInCounts> linkedInCounts() const;
    // Facts landed: reads that succeeded, and offers.
    std::int64_t reads() const;
    // Callers waiting for the read that runs.
    std::int64_t waiting() const;

    double refreshEvery = 3600;

private:
    // The read that runs: what it found, once done.
    struct Flight {
        std::uint64_t number = 0;  // reads begun, this one's included
        bool done = false;
        std::atomic<bool> answered{false};  // by offer(): the read may stop
        std::shared_ptr<const BookFacts> facts;
        Date readAt;
        std::exception_ptr error;
    };

    bool freshUnlocked(Date now, const MacReadCache::SourcesStamp& stamp) const;

    mutable std::mutex lock_;
    std::condition_variable landed_;
    std::shared_ptr<Flight> flight_;  // the read that runs, if any
    std::uint64_t begun_ = 0;         // reads begun
    std::shared_ptr<const BookFacts> facts_;
    std::optional<Date> readAt_;
    MacReadCache::SourcesStamp stamp_;  // of the databases facts_ were read from
    std::optional<BookLinkedInCounts> linkedIn_;
    std::int64_t reads_ = 0;
    std::int64_t waiting_ = 0;
};

}  // namespace plimsy
