/*
 * Joins a question on the window's thread to a copy on a worker. The answer to the question queues
 * the copy, so a cancel is reported from the answer and the other outcomes from the worker.
 */
#include "app/send/save_dialog_file_sender.h"

#include <system_error>

#include "app/core/background_queue.h"
#include "app/send/owner_only_copy.h"

namespace plimsy {

SaveDialogFileSender::SaveDialogFileSender(std::shared_ptr<SaveLocationAsker> asker)
    : asker_(std::move(asker)), worker_(std::make_shared<BackgroundQueue>()) {}

SaveDialogFileSender::~SaveDialogFileSender() = default;

bool SaveDialogFileSender::canSend(const std::filesystem::path& file) const {
    std::error_code error;
    // The asker is tested for null here and not in send, so send relies on this having returned
    // true.
    return asker_ && asker_->canAsk() && std::filesystem::is_regular_file(file, error);
}

void SaveDialogFileSender::send(const std::filesystem::path& file, Done done) {
    // Held weakly so that an open question does not keep the worker alive; an answer after the
    // sender is gone reads as cancelled.
    std::weak_ptr<BackgroundQueue> worker = worker_;
    asker_->ask(file.filename(), [worker, file, done](std::optional<SaveLocationAsker::Choice> choice) {
        auto queue = worker.lock();
        if (!choice || !queue) {
            done(Outcome::cancelled, {});
            return;
        }
        queue->post([file, choice = *choice, done] {
            // If the folders cannot be compared, equivalent returns false and the copy goes ahead,
            // reporting its own failure.
            std::error_code error;
            // The file's own folder goes once the file counts as sent, and the copy with it.
            if (std::filesystem::equivalent(choice.file.parent_path(), file.parent_path(), error)) {
                done(Outcome::failed, "that folder is emptied after the send; choose another");
                return;
            }
            if (auto failure = copyForTheOwner(file, choice.file, choice.replaceConfirmed)) {
                done(Outcome::failed, *failure);
                return;
            }
            done(Outcome::sent, choice.file.string());
        });
    });
}

}  // namespace plimsy
