/*
 * Turns parsed connections into scored records, and matches stored records again when the phone's
 * people change. Both paths settle the match first and call `score` last, because the score finds
 * the person through the match just written. `recordOf` only reads its shared inputs, which lets
 * `records` fill a list on several threads and lets `RecordRuns` hand over runs in order while
 * later ones are being made. `refreshed` starts from stored records and decides from each one's
 * match state whether to keep, follow, clear or redo the match.
 */
#include "signals/linkedin/linkedin_build.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>

#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_era_index.h"
#include "signals/linkedin/linkedin_names.h"
#include "signals/linkedin/linkedin_reach_back_out.h"
#include "signals/linkedin/side_thread.h"

namespace plimsy::LinkedInBuild {

namespace {

// The first candidate as a likely match, with the key lists of the next two as the others.
void takeLikely(LinkedInRecord& record, const std::vector<LinkedInMatchCandidate>& candidates) {
    // The list must not be empty: `front` is read without a check, and both callers test for that
    // first.
    const LinkedInMatchCandidate& first = candidates.front();
    record.row.match = LinkedInMatch::likely(first.person.id);
    record.row.matchAuto = false;
    record.matchKeys = first.person.keys;
    record.row.matchRank = first.rank;
    std::vector<std::vector<std::string>> others;
    // Starts at 1 because the first candidate is the match itself. Of five candidates, those at 1
    // and 2 become the others and the last two are dropped.
    for (std::size_t i = 1; i < candidates.size() && others.size() < 2; ++i)
        others.push_back(candidates[i].person.keys);
    record.setOthers(others);
}

// Resets every field that `takeLikely` and `confirmAutomatically` write, so no keys, rank or
// others of an earlier person stay beside an empty match.
void clearMatch(LinkedInRecord& record) {
    record.row.match = LinkedInMatch::none();
    record.row.matchAuto = false;
    record.matchKeys.clear();
    record.row.matchRank.reset();
    record.setOthers({});
}

// `matchAuto` is what lets `refreshed` tell this confirmation, which it may undo, from one it must
// keep.
void confirmAutomatically(LinkedInRecord& record, const LinkedInPhonePerson& person) {
    record.row.match = LinkedInMatch::confirmed(person.id);
    record.row.matchAuto = true;
    record.matchKeys = person.keys;
    record.row.matchRank.reset();
    record.setOthers({});
}

// Splits at the first space: "Anna Maria Lopez" gives "Anna" and "Maria Lopez", and a name without
// a space leaves `last` empty.
void splitName(const std::string& name, std::string& first, std::string& last) {
    const std::size_t space = name.find(' ');
    if (space == std::string::npos) {
        first = name;
        last.clear();
    } else {
        first = name.substr(0, space);
        last = name.substr(space + 1);
    }
}

// Takes the person the keys now name, when the keys changed.
void followKeys(LinkedInRecord& record, const LinkedInMatcher& matcher, bool confirmed) {
    // The lookup goes by the stored keys, not the stored id. When it finds no one the record is
    // left as it was, so a decision outlasts a person missing from the phone's list.
    const auto person = matcher.person(record.matchKeys);
    if (!person || person->keys == record.matchKeys) return;
    record.matchKeys = person->keys;
    record.row.match = confirmed ? LinkedInMatch::confirmed(person->id) : LinkedInMatch::likely(person->id);
}

// Decides in a fixed order: an automatic confirmation wins, then a standing area-code match is
// weighed against the best candidate, and otherwise the first candidate is taken or the match
// cleared.
void matchAgain(LinkedInRecord& record, const LinkedInMatcher& matcher) {
    // With no people every lookup would come back empty and the match could be cleared below, so
    // the record keeps what it has.
    if (matcher.people().empty()) return;
    std::string first, last;
    splitName(record.row.name, first, last);
    const std::set<std::string> excluding(record.rejected.begin(), record.rejected.end());
    if (const auto person =
            matcher.autoConfirms(first, last, record.row.email, record.row.company, excluding)) {
        confirmAutomatically(record, *person);
        return;
    }
    // The matcher no longer confirms this person by itself, so the match drops to likely before
    // the candidates are looked at; no path below can then leave it confirmed.
    if (record.row.match.kind == LinkedInMatch::Kind::confirmed && record.row.matchAuto) {
        record.row.match = LinkedInMatch::likely(record.row.match.personID);
        record.row.matchAuto = false;
    }
    const auto candidates =
        matcher.candidates(first, last, record.row.email, record.row.company, {}, excluding);
    // No area codes are passed to `candidates` above, so a match first made by name and area code
    // cannot be found again that way. It stands as long as its keys still lead to a person.
    const bool stands = record.row.matchRank == LinkedInMatchRule::nameAndAreaCode &&
                        matcher.person(record.matchKeys).has_value();
    if (candidates.empty()) {
        if (!stands) clearMatch(record);
        return;
    }
    // A standing match gives way only to a first candidate whose rank is `nameAndCompany` or lower
    // in the rule's order.
    if (stands && candidates.front().rank > LinkedInMatchRule::nameAndCompany) return;
    takeLikely(record, candidates);
}

// The threads a build of `count` records takes: one for every few thousand records, no more
// than the processors this process may run on.
std::size_t buildThreads(std::size_t count) {
    constexpr std::size_t recordsPerThread = 4096;
    std::size_t processors = 1;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Asks for the processors this process is allowed, which can be fewer than the machine has. If
    // the call fails the count stays 1 and the work is not split.
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        processors = static_cast<std::size_t>(CPU_COUNT(&allowed));
    // 10,000 records give 10,000 / 4096 = 2 threads where two processors are allowed; 3,000 give
    // 0, raised to 1. The inner `max` keeps the upper bound from falling below the lower, which
    // `std::clamp` requires.
    return std::clamp<std::size_t>(count / recordsPerThread, 1, std::max<std::size_t>(processors, 1));
}

// Runs `build` over [0, count) in contiguous runs, one per thread, the first on the calling
// thread; returns when every run is done and throws the first run's exception, in run order.
void buildInRuns(std::size_t count, const std::function<void(std::size_t, std::size_t)>& build) {
    const std::size_t threads = buildThreads(count);
    if (threads <= 1) {
        build(0, count);
        return;
    }
    // The division rounds down, but neighbouring runs share a bound, so there is no gap or
    // overlap: 10,001 records on 2 threads give the bounds 0, 5000 and 10,001.
    const auto runBounds = [count, threads](std::size_t run) { return count * run / threads; };
    // A run whose thread does not start is built at once on this thread.
    std::vector<std::unique_ptr<SideThread>> others;
    others.reserve(threads - 1);
    for (std::size_t run = 1; run < threads; ++run) {
        others.push_back(std::make_unique<SideThread>());
        // `run` is copied because the loop goes on changing it. `build` and `runBounds` are
        // borrowed, so they must outlive the thread's work.
        others.back()->start([&build, &runBounds, run] { build(runBounds(run), runBounds(run + 1)); });
    }
    // Every run ends before this returns; the first failure in run order is thrown.
    std::exception_ptr error;
    // An exception on this thread is held back until the other runs are finished, since they still
    // use the borrowed `build` and `runBounds`.
    try {
        build(runBounds(0), runBounds(1));
    } catch (...) {
        error = std::current_exception();
    }
    for (const std::unique_ptr<SideThread>& run : others) {
        try {
            run->finish();
        } catch (...) {
            // Later errors are dropped. The runs are finished in order, so the error thrown does
            // not depend on which thread failed first.
            if (!error) error = std::current_exception();
        }
    }
    if (error) std::rethrow_exception(error);
}

LinkedInRecord recordOf(const LinkedInConnection& connection, const LinkedInMatcher& matcher,
                        const LinkedInEraIndex& eras, Date now) {
    LinkedInRow row;
    row.profileURL = connection.profileURL;
    row.name = connection.name();
    row.company = connection.company;
    row.title = connection.position;
    row.connectedOn = connection.connectedOn;
    row.email = connection.email;
    row.messageCount = connection.messageCount();
    row.lastMessageAt = connection.lastMessageAt;
    row.endorsedYou = connection.endorsedYou;
    row.youEndorsed = connection.youEndorsed;
    row.sharedEra = eras.era(connection.connectedOn);
    row.sharedEmployer = eras.sharedEmployer(connection.company);
    // The overlap is asked for only when an employer is shared; otherwise it is false.
    row.sharedEmployerOverlap = row.sharedEmployer && eras.sharedEmployerOverlaps(connection.company);

    LinkedInRecord record = LinkedInRecord::make(std::move(row), {}, {}, false, connection.messagesSent,
                                                 connection.messagesReceived, std::nullopt);
    // The connection's area codes take part here, unlike in `matchAgain`, and nothing is excluded
    // because a new record has no rejections yet.
    const auto candidates = matcher.candidates(connection.firstName, connection.lastName, connection.email,
                                               connection.company, connection.areaCodes, {});
    const auto automatic = matcher.autoConfirms(connection.firstName, connection.lastName, connection.email,
                                                connection.company, {});
    // An automatic confirmation goes before the candidates, even when there are some.
    if (automatic) {
        confirmAutomatically(record, *automatic);
    } else if (!candidates.empty()) {
        takeLikely(record, candidates);
    }
    score(record, matcher, now);
    return record;
}

}  // namespace

// The match and its keys must be set before this is called. Nothing else in the record changes, so
// it can be called again after each change of match.
void score(LinkedInRecord& record, const LinkedInMatcher& matcher, Date now) {
    std::optional<LinkedInPhonePerson> person;
    const auto kind = record.row.match.kind;
    if (kind == LinkedInMatch::Kind::likely || kind == LinkedInMatch::Kind::confirmed)
        person = matcher.person(record.matchKeys);
    LinkedInReachBackOut::Input input;
    // Messages one way are not enough: 5 sent and 0 received give false.
    input.twoWay = record.messagesSent > 0 && record.messagesReceived > 0;
    input.messageCount = record.row.messageCount;
    input.lastLinkedInMessage = record.row.lastMessageAt;
    input.endorsedYou = record.row.endorsedYou;
    input.youEndorsed = record.row.youEndorsed;
    input.sharedEmployer = record.row.sharedEmployer.has_value();
    // For a rejected or absent match, or keys that lead to no one, the phone fields keep their
    // defaults and only the LinkedIn facts are filled in.
    if (person) {
        input.phoneMessages = person->messages;
        input.phoneCalls = person->calls;
        input.phoneLastContact = person->lastContact;
    }
    input.connectedOn = record.row.connectedOn;
    record.row.hasHistory = LinkedInReachBackOut::history(input) > 0;
    record.row.reachBackOutScore = LinkedInReachBackOut::score(input, now);
}

// Two connections with the same name key give that key a count of 2; a name that yields no key is
// not counted.
LinkedInMatcher matcherFor(const std::vector<LinkedInConnection>& connections,
                           const std::vector<LinkedInPhonePerson>& people) {
    std::map<std::string, std::int64_t> names;
    for (const LinkedInConnection& connection : connections)
        if (auto key = LinkedInNames::key(connection.firstName, connection.lastName)) ++names[*key];
    return LinkedInMatcher(people, std::move(names));
}

std::vector<LinkedInRecord> records(const LinkedInParsedArchive& archive,
                                    const std::vector<LinkedInPhonePerson>& people, Date now) {
    return records(archive, matcherFor(archive.connections, people), now);
}

std::vector<LinkedInRecord> records(const LinkedInParsedArchive& archive, const LinkedInMatcher& matcher,
                                    Date now) {
    const LinkedInEraIndex eras(archive.positions);
    // Sized in advance so that each thread assigns to its own places by index: no lock is needed,
    // and the result keeps the archive's order.
    std::vector<LinkedInRecord> out(archive.connections.size());
    // Each record depends on its connection and the two indexes only, which no one changes
    // while the records are built: the connections are shared out to threads in runs.
    buildInRuns(archive.connections.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            out[i] = recordOf(archive.connections[i], matcher, eras, now);
    });
    return out;
}

// Addresses c, a, b give 1, 2, 0: the list itself is not moved. The sort is not stable, so
// connections with equal addresses may come in either order.
std::vector<std::uint32_t> addressOrder(const std::vector<LinkedInConnection>& connections) {
    std::vector<std::uint32_t> order(connections.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
    std::ranges::sort(order, [&connections](std::uint32_t a, std::uint32_t b) {
        return connections[a].profileURL < connections[b].profileURL;
    });
    return order;
}

namespace {

// Records a run of `RecordRuns` holds: small enough for the first to be written soon, large
// enough that handing runs over costs nothing next to making them.
constexpr std::size_t recordsPerRun = 512;

}  // namespace

// The number of runs is rounded up so that a last, shorter run gets a slot: 1,300 records make
// (1,300 + 511) / 512 = 3 runs. It is taken from `order_`, as the parameter has been moved from by
// then.
RecordRuns::RecordRuns(const LinkedInParsedArchive& archive, const LinkedInMatcher& matcher,
                       std::vector<std::uint32_t> addressOrder, Date now, std::function<bool()> stopped)
    : archive_(archive),
      matcher_(matcher),
      order_(std::move(addressOrder)),
      eras_(archive.positions),
      now_(now),
      stopped_(std::move(stopped)),
      runs_((order_.size() + recordsPerRun - 1) / recordsPerRun) {
    // The caller writes the runs as they come: one processor is left to it.
    const std::size_t processors = buildThreads(order_.size());
    // 10,000 records on two or more processors give 2 - 1 = 1 making thread. The limit by
    // `runs_.size()` means an empty order starts none.
    const std::size_t threads = std::min(processors > 1 ? processors - 1 : 1, runs_.size());
    try {
        for (std::size_t t = 0; t < threads; ++t)
            threads_.emplace_back([this] {
                while (makeOne()) {
                }
            });
    } catch (const std::system_error&) {
        // Fewer threads, or none: `nextRun` makes what no thread does.
    }
}

RecordRuns::~RecordRuns() {
    // Each thread finishes the run it is making, then sees the flag and ends. The joins come
    // before the members are destroyed, since the threads use them through `this`.
    stopping_ = true;
    for (std::thread& thread : threads_) thread.join();
}

void RecordRuns::stopIfAsked() {
    if (stopped_ && stopped_()) {
        // Set before throwing, so that the making threads claim nothing more once the caller has
        // been told.
        stopping_ = true;
        throw LinkedInArchiveError::stopped();
    }
}

bool RecordRuns::makeOne() {
    // Stopping is looked at before a run is claimed, not after, so a claimed run is always carried
    // through to `done`.
    if (stopping_ || (stopped_ && stopped_())) return false;
    // The atomic increment gives each run to one thread only. Threads that find nothing left still
    // raise the counter, so it can pass the number of runs.
    const std::size_t number = claimed_++;
    if (number >= runs_.size()) return false;
    // With 1,300 records run 2 begins at 1,024 and ends at 1,300, not 1,536.
    const std::size_t begin = number * recordsPerRun, end = std::min(begin + recordsPerRun, order_.size());
    std::vector<Listed> made;
    std::exception_ptr error;
    try {
        made.reserve(end - begin);
        for (std::size_t k = begin; k < end; ++k) {
            const std::uint32_t position = order_[k];
            made.push_back({position, recordOf(archive_.connections[position], matcher_, eras_, now_)});
        }
    } catch (...) {
        // Kept for `nextRun` to throw on the caller's thread; an exception leaving a `std::thread`
        // function would end the process.
        error = std::current_exception();
    }
    // The records were made without the lock, which is held only to fill the slot. `done` is set
    // even after an error, or `nextRun` would wait forever.
    const std::lock_guard<std::mutex> held(mutex_);
    Run& run = runs_[number];
    run.records = std::move(made);
    run.error = error;
    run.done = true;
    runDone_.notify_all();
    return true;
}

std::vector<LinkedInRecordFeed::Listed> RecordRuns::nextRun() {
    // An empty list marks the end, as no run is made empty. `handed_` has no lock, so only one
    // thread may call this.
    if (handed_ >= runs_.size()) return {};
    stopIfAsked();
    const std::size_t number = handed_++;
    std::unique_lock<std::mutex> held(mutex_);
    while (!runs_[number].done) {
        if (claimed_ < runs_.size()) {
            // `makeOne` takes the same mutex, which is not recursive: calling it while holding the
            // lock would deadlock. The run it makes may be a later one than the run waited for.
            held.unlock();
            // Stopped meanwhile: the run waited for may never be made.
            if (!makeOne()) stopIfAsked();
            held.lock();
        } else {
            // Every run has been claimed by now, so the one waited for is being made and its maker
            // will notify.
            runDone_.wait(held);
        }
    }
    Run& run = runs_[number];
    // A failure surfaces at its own run's turn, after the runs before it were handed over.
    if (run.error) std::rethrow_exception(run.error);
    return std::move(run.records);
}

std::vector<LinkedInRecord> refreshed(const std::vector<LinkedInRecord>& records,
                                      const std::vector<LinkedInPhonePerson>& people, Date now) {
    std::map<std::string, std::int64_t> names;
    for (const LinkedInRecord& record : records)
        if (auto key = LinkedInNames::keyOfWhole(record.row.name)) ++names[*key];
    const LinkedInMatcher matcher(people, std::move(names));

    std::vector<LinkedInRecord> out;
    out.reserve(records.size());
    // Works on a copy, so the caller's records stay as they were.
    for (LinkedInRecord record : records) {
        const auto kind = record.row.match.kind;
        if (kind == LinkedInMatch::Kind::rejected) {
            // The member's rejection stands.
        } else if (kind == LinkedInMatch::Kind::confirmed && !record.row.matchAuto) {
            // A confirmation not made automatically keeps its person; only changed keys are
            // followed.
            followKeys(record, matcher, true);
        } else if (kind == LinkedInMatch::Kind::likely && record.autoUndone) {
            // The automatic confirmation was undone, so the match stays likely here: `matchAgain`
            // could confirm it once more.
            followKeys(record, matcher, false);
        } else if (kind == LinkedInMatch::Kind::confirmed) {
            // Only automatic confirmations get this far, as the others were taken by an earlier
            // branch.
            matchAgain(record, matcher);
        } else if (record.keepLinkedInOnly) {
            clearMatch(record);
        } else {
            matchAgain(record, matcher);
        }
        // Scored in every case, even where the match stayed, because the person's messages and
        // calls or `now` may have changed.
        score(record, matcher, now);
        out.push_back(std::move(record));
    }
    return out;
}

}  // namespace plimsy::LinkedInBuild
