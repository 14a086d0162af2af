#include "signals/linkedin/linkedin_importer.h"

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
    LinkedInParsedArchive archive = LinkedInArchiveReader::read(source);
    report(LinkedInImportStep::matching);
    std::vector<LinkedInRecord> built = LinkedInBuild::records(archive, people, now);
    report(LinkedInImportStep::saving);
    const LinkedInImportSummary summary{fileName, now, std::move(archive.report)};
    store.upsert(std::move(built), summary);
    return store.counts();
}

}  // namespace plimsy::LinkedInImporter
