// The LinkedIn page model's import of an archive: checked, then run on the pool with its steps
// shown as they come; and the page shown with its import guide.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

#include <QPointer>

#include <exception>

#include "app/core/main_thread_relay.h"
#include "app/core/qt_text.h"
#include "people/base/unicode.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_archive_source.h"
#include "signals/shell/save_failure.h"

namespace plimsy {

void LinkedInMacModel::importArchive(const std::filesystem::path& file) {
    const std::string extension = unicode::asciiLowercased(file.extension().string());
    if (!isOn_ || extension != ".zip") {
        setProblem(QtText::of(LinkedInMacCopy::failure(LinkedInArchiveError::notAnArchive())));
        return;
    }
    // One import at a time, whichever file: a second while one runs does nothing.
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("linkedin.import", "archive");
    if (!ticket) return;
    setProblem(std::nullopt);
    setStep(LinkedInImportStep::opening);
    if (loadOrbit) loadOrbit();
    std::shared_ptr<const MacSharedRows> shared = orbitPeople();
    const Date at = now();

    struct Outcome {
        std::optional<Compared<LinkedInSnapshot>> snapshot;
        std::optional<std::string> problem;
    };
    QPointer<LinkedInMacModel> self(this);
    std::weak_ptr<MainThreadRelay> relay = relay_;
    auto progress = [relay, self](LinkedInImportStep step) {
        if (auto live = relay.lock())
            live->post([self, step] {
                if (self) self->setStep(step);
            });
    };
    actOnPool<Outcome>(
        std::move(*ticket),
        [backend = backend_, shared = std::move(shared), file, workRoot = workRoot_, at, progress,
         against = snapshot_, going = going_]() {
            Outcome outcome;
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
                outcome.snapshot = compared(backend->engine.importArchive(source, file.filename().string(),
                                                                          persons, at, progress, quitting),
                                            against);
            } catch (const LinkedInArchiveError& error) {
                outcome.problem = LinkedInMacCopy::failure(error);
            } catch (const std::exception&) {
                outcome.problem = SaveFailureCopy::notSaved(LinkedInMacCopy::storeFailed,
                                                            saveFailureOf(std::current_exception()));
            }
            return outcome;
        },
        // The import's snapshot is read once it has written. Shown, it is newer than any load still
        // under way; a load asked meanwhile may have read before the import wrote, so a newer one
        // is asked rather than either shown over the other.
        [asked = revision_](LinkedInMacModel& model, Outcome outcome) {
            model.setStep(std::nullopt);
            if (outcome.snapshot && model.revision_ == asked) {
                model.applyCompared(std::move(*outcome.snapshot), ++model.revision_);
            } else if (outcome.snapshot) {
                model.releaseOnPool(std::move(outcome.snapshot->value), std::move(outcome.snapshot->against));
                model.reload();
            } else
                model.setProblem(QString::fromStdString(
                    outcome.problem.value_or(std::string(LinkedInMacCopy::storeFailed))));
        });
}

void LinkedInMacModel::showInTab() {
    store(showingIn_, true, &LinkedInMacModel::showingInChanged);
    if (showPage) showPage();
}

}  // namespace plimsy
