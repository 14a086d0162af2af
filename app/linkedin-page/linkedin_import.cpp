// The LinkedIn page's import of an archive: checked, then read and stored off the window's
// thread with its steps shown as they come.
#include "app/linkedin-page/linkedin_import.h"

#include <exception>
#include <utility>
#include <vector>

#include "app/core/main_thread_relay.h"
#include "app/core/qt_text.h"
#include "app/linkedin-page/linkedin_field.h"
#include "people/base/unicode.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/shell/save_failure.h"

namespace plimsy {

LinkedInImport::LinkedInImport(Needs needs) : needs_(std::move(needs)) {}

void LinkedInImport::setStep(std::optional<LinkedInImportStep> value) {
    storeField(step_, value, needs_.importChanged);
}

void LinkedInImport::setProblem(std::optional<QString> value) {
    storeField(problem_, std::move(value), needs_.importChanged);
}

void LinkedInImport::setShowingIn(bool value) {
    storeField(showingIn_, value, needs_.showingInChanged);
}

void LinkedInImport::start(const std::filesystem::path& file) {
    const std::string extension = unicode::asciiLowercased(file.extension().string());
    if (!needs_.isOn() || extension != ".zip") {
        setProblem(QtText::of(LinkedInMacCopy::failure(LinkedInArchiveError::notAnArchive())));
        return;
    }
    // One import at a time, whichever file: a second while one runs does nothing.
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("linkedin.import", "archive");
    if (!ticket) return;
    setProblem(std::nullopt);
    setStep(LinkedInImportStep::opening);
    std::shared_ptr<const MacSharedRows> shared = needs_.phonePeople();
    const Date at = needs_.now();

    // What the relay brings runs only while the page's model, and this import with it, lives.
    std::weak_ptr<MainThreadRelay> relay = needs_.relay;
    auto progress = [relay, this](LinkedInImportStep step) {
        if (auto live = relay.lock()) live->post([this, step] { setStep(step); });
    };
    needs_.run(std::move(*ticket), [engine = needs_.engine, shared = std::move(shared), file,
                                    workRoot = needs_.workRoot, at, progress, going = needs_.going]() {
        Read read;
        try {
            const std::shared_ptr<const std::vector<MacPersonRow>> rows = shared->rows();
            std::vector<LinkedInPhonePerson> persons;
            persons.reserve(rows->size());
            for (const auto& row : *rows) persons.push_back(LinkedInPhonePerson::fromRow(row));
            // A quit stops the import wherever it is: the unzip, the steps after it, the
            // store's write (rolled back).
            const auto quitting = [going] { return going->load(); };
            LinkedInZip source(file, workRoot);
            source.stopWhen(quitting);
            read.snapshot =
                engine->importArchive(source, file.filename().string(), persons, at, progress, quitting);
        } catch (const LinkedInArchiveError& error) {
            read.problem = LinkedInMacCopy::failure(error);
        } catch (const std::exception&) {
            const std::optional<SaveFailure> refused = saveFailureOf(std::current_exception());
            read.problem = SaveFailureCopy::notSaved(LinkedInMacCopy::storeFailed, refused);
            read.writeRefused = refused.has_value();
        }
        return read;
    });
}

void LinkedInImport::showInTab() {
    setShowingIn(true);
    if (needs_.showPage) needs_.showPage();
}

}  // namespace plimsy
