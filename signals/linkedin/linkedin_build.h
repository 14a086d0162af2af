// From what the LinkedIn export holds to stored records: one record per connection with its
// era, shared employer, best phone person and reach-back-out score; and the refresh that
// matches stored records again when the phone's people change, keeping every decision the
// member made. Pure functions of their arguments.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "people/base/date.h"
#include "people/linkedin/linkedin_records.h"
#include "signals/linkedin/linkedin_archive_reader.h"
#include "signals/linkedin/linkedin_era_index.h"
#include "signals/linkedin/linkedin_matcher.h"
#include "signals/linkedin/linkedin_record_feed.h"

namespace plimsy::LinkedInBuild {

// One record per connection, in the archive's order.
std::vector<LinkedInRecord> records(const LinkedInParsedArchive& archive,
                                    const std::vector<LinkedInPhonePerson>& people, Date now);
// The matcher `records` builds first: the phone's people and how many connections carry each
// name. It reads only the connections' names, so it can be made before their other facts.
LinkedInMatcher matcherFor(const std::vector<LinkedInConnection>& connections,
                           const std::vector<LinkedInPhonePerson>& people);
// `records` over a matcher made by `matcherFor` from the same connections.
std::vector<LinkedInRecord> records(const LinkedInParsedArchive& archive, const LinkedInMatcher& matcher,
                                    Date now);
// The connections' places in the list, ordered by their profile addresses.
std::vector<std::uint32_t> addressOrder(const std::vector<LinkedInConnection>& connections);

// The records of `records`, made on threads in runs of `addressOrder`, and handed over run by
// run as the runs are done, while the later ones are still being made. The archive, the
// matcher and the order must outlive it. Destroying it stops the making and joins its threads.
class RecordRuns final : public LinkedInRecordFeed {
public:
    // `stopped`, when given, is asked as the runs are made and handed over, on the making threads
    // too; once it answers true, the making ends and `stopIfAsked` and `nextRun` throw
    // LinkedInArchiveError::stopped.
    RecordRuns(const LinkedInParsedArchive& archive, const LinkedInMatcher& matcher,
               std::vector<std::uint32_t> addressOrder, Date now, std::function<bool()> stopped = {});
    ~RecordRuns() override;
    RecordRuns(const RecordRuns&) = delete;
    RecordRuns& operator=(const RecordRuns&) = delete;

    std::size_t size() const override { return order_.size(); }
    // Makes a run itself while the one it waits for is not done and one is left to make.
    std::vector<Listed> nextRun() override;
    void stopIfAsked() override;

private:
    struct Run {
        std::vector<Listed> records;
        std::exception_ptr error;
        bool done = false;
    };
    // Claims the next run and makes it; false when none was left to claim, or when stopping.
    bool makeOne();

    const LinkedInParsedArchive& archive_;
    const LinkedInMatcher& matcher_;
    const std::vector<std::uint32_t> order_;
    const LinkedInEraIndex eras_;
    const Date now_;
    const std::function<bool()> stopped_;
    std::vector<Run> runs_;                 // a run's slot is guarded by mutex_
    std::atomic<std::size_t> claimed_ = 0;  // runs claimed so far, in order
    std::atomic<bool> stopping_ = false;
    std::size_t handed_ = 0;  // runs handed over; the caller's own
    std::mutex mutex_;
    std::condition_variable runDone_;
    std::vector<std::thread> threads_;
};

// The records matched again over `people` and scored again; one per record, in order.
std::vector<LinkedInRecord> refreshed(const std::vector<LinkedInRecord>& records,
                                      const std::vector<LinkedInPhonePerson>& people, Date now);
// Sets the row's history flag and reach-back-out score from its current match.
void score(LinkedInRecord& record, const LinkedInMatcher& matcher, Date now);

}  // namespace plimsy::LinkedInBuild
