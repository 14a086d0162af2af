#include "signals/linkedin/linkedin_importer.h"

#include <optional>

#include "signals/linkedin/linkedin_archive_reader.h"
#include "signals/linkedin/linkedin_build.h"
#include "signals/linkedin/linkedin_mac_store.h"

namespace plimsy::LinkedInImporter {

LinkedInCounts run(const LinkedInArchiveSource& source, const std::string& fileName, LinkedInMacStore& store,
                   const std::vector<LinkedInPhonePerson>& people, Date now,
                   const std::function<void(LinkedInImportStep)>& progress) {
    const auto report = [&progress](LinkedInImportStep step) {
        if (progress) progress(step);
    };
    report(LinkedInImportStep::readingArchive);
    // The matcher and the order the rows are written in need only the connections' names and
    // addresses: they are made while the messages still stream.
    std::optional<LinkedInMatcher> matcher;
    std::vector<std::uint32_t> addressOrder;
    LinkedInParsedArchive archive = LinkedInArchiveReader::read(
        source, [&matcher, &addressOrder, &people](const std::vector<LinkedInConnection>& connections) {
            matcher.emplace(LinkedInBuild::matcherFor(connections, people));
            addressOrder = LinkedInBuild::addressOrder(connections);
        });
    report(LinkedInImportStep::matching);
    const LinkedInImportSummary summary{fileName, now, std::move(archive.report)};
    // The records are made on threads while the store opens and writes the runs already made.
    LinkedInBuild::RecordRuns built(archive, *matcher, std::move(addressOrder), now);
    report(LinkedInImportStep::saving);
    LinkedInCounts counts;
    store.upsert(built, summary, &counts);
    return counts;
}

}  // namespace plimsy::LinkedInImporter
