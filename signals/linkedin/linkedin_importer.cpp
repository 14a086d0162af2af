#include "signals/linkedin/linkedin_importer.h"

#include <mutex>
#include <optional>

#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_archive_reader.h"
#include "signals/linkedin/linkedin_build.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/linkedin/side_thread.h"

namespace plimsy::LinkedInImporter {

LinkedInCounts run(const LinkedInArchiveSource& source, const std::string& fileName, LinkedInMacStore& store,
                   const std::vector<LinkedInPhonePerson>& people, Date now,
                   const std::function<void(LinkedInImportStep)>& progress,
                   const std::function<bool()>& stopped) {
    const auto report = [&progress](LinkedInImportStep step) {
        if (progress) progress(step);
    };
    const auto isStopped = [&stopped] { return stopped && stopped(); };
    const auto stopIfAsked = [&isStopped] {
        if (isStopped()) throw LinkedInArchiveError::stopped();
    };
    report(LinkedInImportStep::readingArchive);
    // The matcher and the order the rows are written in need only the connections' names and
    // addresses: they are made while the messages still stream.
    std::optional<LinkedInMatcher> matcher;
    std::vector<std::uint32_t> addressOrder;
    // Once every file is read, nothing is refused any more: the store's file is opened on a
    // thread of its own while the reader merges what the files held and lets go of the rest.
    // Should that thread not start, the file opens there and then.
    SideThread opening;
    const auto openStore = [&store, &opening] {
        opening.start([&store] {
            const IoMutexLock held(store.lock());
            store.openIfNeeded();
        });
    };
    LinkedInParsedArchive archive = LinkedInArchiveReader::read(
        source,
        [&matcher, &addressOrder, &people](const std::vector<LinkedInConnection>& connections) {
            matcher.emplace(LinkedInBuild::matcherFor(connections, people));
            addressOrder = LinkedInBuild::addressOrder(connections);
        },
        openStore);
    stopIfAsked();
    report(LinkedInImportStep::matching);
    const LinkedInImportSummary summary{fileName, now, std::move(archive.report)};
    // The records are made on threads while the store opens and writes the runs already made.
    LinkedInBuild::RecordRuns built(archive, *matcher, std::move(addressOrder), now, stopped);
    opening.finish();
    stopIfAsked();
    report(LinkedInImportStep::saving);
    LinkedInCounts counts;
    store.upsert(built, summary, &counts);
    // The rows of earlier exports stay, and a name is unique only when no stored connection
    // shares it: with such rows there, every record is matched again over the store as it now
    // stands, as the refresh at the next start matches it.
    if (counts.connections != static_cast<std::int64_t>(archive.connections.size()) && !isStopped()) {
        store.rewrite([&people, now](std::vector<LinkedInRecord> records) {
            return LinkedInBuild::refreshed(records, people, now);
        });
        counts = store.counts();
    }
    return counts;
}

}  // namespace plimsy::LinkedInImporter
