// The LinkedIn page model's import of an archive (app/linkedin-page/linkedin_import.h): its
// reading runs on the pool, and what it stored is shown here.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

#include <utility>

#include "signals/linkedin-page/linkedin_import_words.h"

namespace plimsy {

void LinkedInMacModel::importArchive(const std::filesystem::path& file) {
    import_.start(file);
}

void LinkedInMacModel::runImport(ActDoor::Ticket ticket, std::function<LinkedInImport::Read()> read) {
    struct Outcome {
        std::optional<LinkedInCompared<LinkedInSnapshot>> snapshot;
        std::optional<std::string> problem;
        bool writeRefused = false;
    };
    actOnPool<Outcome>(
        std::move(ticket),
        [read = std::move(read), against = loads_.shared()]() {
            LinkedInImport::Read imported = read();
            Outcome outcome;
            if (imported.snapshot)
                outcome.snapshot =
                    LinkedInCompared<LinkedInSnapshot>::of(std::move(*imported.snapshot), against);
            outcome.problem = std::move(imported.problem);
            outcome.writeRefused = imported.writeRefused;
            return outcome;
        },
        // The import's snapshot is read once it has written. Shown, it is newer than any load still
        // under way; a load asked meanwhile may have read before the import wrote, so a newer one
        // is asked rather than either shown over the other.
        [asked = loads_.asked()](LinkedInMacModel& model, Outcome outcome) {
            model.setStep(std::nullopt);
            if (outcome.snapshot)
                model.loads_.written(std::move(*outcome.snapshot), asked);
            else
                model.setProblem(QString::fromStdString(
                    outcome.problem.value_or(std::string(LinkedInMacCopy::storeFailed))));
            // A refused write is said until a later write of the database lands (writeLanded).
            model.refusedImportLine_ = outcome.writeRefused ? model.problem() : std::nullopt;
        });
}

void LinkedInMacModel::writeLanded() {
    const std::optional<QString> refused = std::exchange(refusedImportLine_, std::nullopt);
    if (refused && problem() == refused) setProblem(std::nullopt);
}

void LinkedInMacModel::showInTab() {
    import_.showInTab();
}

}  // namespace plimsy
