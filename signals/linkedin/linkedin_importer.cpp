#include "signals/linkedin/linkedin_importer.h"

#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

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
    // Once every file is read, nothing is refused any more: the store's file is opened on a
    // thread of its own while the reader merges what the files held and lets go of the rest.
    // Should that thread not start, the write opens the file.
    std::exception_ptr openFailed;
    std::thread opening;
    struct Joined {
        std::thread& thread;
        ~Joined() {
            if (thread.joinable()) thread.join();
        }
    } const joined{opening};
    const auto openStore = [&store, &openFailed, &opening] {
        try {
            opening = std::thread([&store, &openFailed] {
                try {
                    const std::lock_guard<std::mutex> held(store.lock());
                    store.openIfNeeded();
                } catch (...) {
                    openFailed = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
        }
    };
    LinkedInParsedArchive archive = LinkedInArchiveReader::read(
        source,
        [&matcher, &addressOrder, &people](const std::vector<LinkedInConnection>& connections) {
            matcher.emplace(LinkedInBuild::matcherFor(connections, people));
            addressOrder = LinkedInBuild::addressOrder(connections);
        },
        openStore);
    report(LinkedInImportStep::matching);
    const LinkedInImportSummary summary{fileName, now, std::move(archive.report)};
    // The records are made on threads while the store opens and writes the runs already made.
    LinkedInBuild::RecordRuns built(archive, *matcher, std::move(addressOrder), now);
    if (opening.joinable()) opening.join();
    if (openFailed) std::rethrow_exception(openFailed);
    report(LinkedInImportStep::saving);
    LinkedInCounts counts;
    store.upsert(built, summary, &counts);
    return counts;
}

}  // namespace plimsy::LinkedInImporter
