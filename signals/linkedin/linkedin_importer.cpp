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
    // The matcher needs only the connections' names: it is made while the messages still stream.
    std::optional<LinkedInMatcher> matcher;
    LinkedInParsedArchive archive =
        LinkedInArchiveReader::read(source, [&matcher, &people](const std::vector<LinkedInConnection>& connections) {
            matcher.emplace(LinkedInBuild::matcherFor(connections, people));
        });
    report(LinkedInImportStep::matching);
    std::vector<LinkedInRecord> built = LinkedInBuild::records(archive, *matcher, now);
    report(LinkedInImportStep::saving);
    const LinkedInImportSummary summary{fileName, now, std::move(archive.report)};
    store.upsert(std::move(built), summary);
    return store.counts();
}

}  // namespace plimsy::LinkedInImporter
