// The LinkedIn page's one way into the import and the LinkedIn database: import an export,
// match the stored connections again when the phone's people change, rescore, record the
// member's answers and edits, and build the snapshot the page shows. It keeps nothing but the
// phone people it was last given; everything else is read back from the store each time.
// Every call does database work: call it off the GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/linkedin/linkedin_reasons.h"
#include "people/linkedin/linkedin_saved_lines.h"
#include "people/sync/sync_linkedin_answer.h"
#include "signals/linkedin-page/linkedin_list_build.h"
#include "signals/linkedin-page/linkedin_round_plans.h"
#include "signals/linkedin/linkedin_import_summary.h"
#include "signals/linkedin/linkedin_importer.h"
#include "signals/linkedin/linkedin_matcher.h"

namespace plimsy {

class LinkedInArchiveSource;
class LinkedInMacStore;

// Everything the LinkedIn page shows, rebuilt on each request.
struct LinkedInSnapshot {
    bool isOn = false;
    std::vector<LinkedInListRow> rows;  // every stored record, archived ones included, in store order
    LinkedInCounts counts;              // over the records not archived; `archived` counts the rest
    LinkedInListOptions options;
    std::map<std::string, LinkedInGridMark> marks;  // phone person key -> mark in the people grid
    std::vector<LinkedInListRow> toConfirm;
    std::vector<LinkedInListRow> archived;  // by search key
    std::optional<LinkedInImportSummary> summary;
    std::vector<LinkedInReasonCount> reasons;
    std::set<std::string> updateAsked;
    std::map<std::string, std::int64_t> rowByKey;  // phone person key -> position in `rows`
    std::vector<LinkedInSavedLine> savedLines;     // the lines that are not cleared

    // The snapshot of a switched-off feature.
    static const LinkedInSnapshot& off();

    bool hasFile() const { return counts.connections > 0; }
    // The row of the first key `rowByKey` holds.
    std::optional<LinkedInListRow> row(const std::vector<std::string>& keys) const;

    bool operator==(const LinkedInSnapshot&) const = default;
};

class LinkedInMacEngine {
public:
    using SwitchCheck = std::function<bool()>;

    LinkedInMacEngine(LinkedInMacStore& store, SwitchCheck isOn);

    LinkedInMacStore& store() const { return store_; }

    // Off while LinkedIn is off; on and empty without a database; throws the store's error when
    // the database is there but cannot be opened or read.
    LinkedInSnapshot snapshot();
    // `stopped` as the import run asks it (LinkedInImporter::run); once it answers true no
    // snapshot is read, and LinkedInArchiveError::stopped is thrown even when the write is in:
    // only a quit stops an import, and nothing is shown then.
    LinkedInSnapshot importArchive(const LinkedInArchiveSource& source, const std::string& fileName,
                                   const std::vector<LinkedInPhonePerson>& people, Date now,
                                   const std::function<void(LinkedInImportStep)>& progress,
                                   const std::function<bool()>& stopped = {});
    LinkedInSnapshot refresh(const std::vector<LinkedInPhonePerson>& people, Date now);
    // The same, keeping the caller's list for later rescoring rather than a copy of it.
    // `writesAfter`, when given, is told the store's writes as its matches with `people` are in
    // (LinkedInMacStore::connectionWrites).
    LinkedInSnapshot refresh(std::shared_ptr<const std::vector<LinkedInPhonePerson>> people, Date now,
                             std::int64_t* writesAfter = nullptr);
    void answer(SyncLinkedInAnswer::Kind kind, const std::string& url,
                const std::optional<std::vector<std::string>>& keys, Date now);
    void rescore(Date now);
    std::int64_t confirmAll(const std::vector<LinkedInListRow>& rows, Date now);
    std::int64_t applyAll(const LinkedInApplyAll& plan, Date now);
    void undoAuto(const std::string& url, Date now);
    void update(const LinkedInUpdateAsk& ask, const std::string& url, Date now);
    bool place(const std::vector<LinkedInPlace>& places, const std::string& url, Date now);
    std::int64_t reconnect(const std::optional<std::string>& reason, const std::vector<std::string>& urls,
                           Date now);

    // The other phone people who might be the row's person, by name key; never the matched or
    // the rejected ones.
    std::vector<LinkedInPhonePerson> alternatives(const LinkedInListRow& row,
                                                  const std::vector<LinkedInPhonePerson>& people,
                                                  std::size_t limit) const;
    // People whose folded name holds the folded query.
    static std::vector<LinkedInPhonePerson> search(const std::string& query,
                                                   const std::vector<LinkedInPhonePerson>& people, int limit);

private:
    // The phone people last handed over by an import or a refresh, shared with whoever handed
    // them (the page holds the same list); empty before the first.
    class KnownPeople {
    public:
        void set(std::shared_ptr<const std::vector<LinkedInPhonePerson>> people);
        std::shared_ptr<const std::vector<LinkedInPhonePerson>> get();

    private:
        std::mutex lock_;
        std::shared_ptr<const std::vector<LinkedInPhonePerson>> people_;
    };

    // Applies a Mac "same person" answer and queues it when the record exists.
    bool confirmOne(const LinkedInListRow& row, Date now);

    LinkedInMacStore& store_;
    SwitchCheck isOn_;
    KnownPeople known_;
};

}  // namespace plimsy
