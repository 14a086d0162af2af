// The window's sender: asks where to save the file (the desktop's save dialog), then copies it
// there on a worker of its own. Closing the dialog is a cancel; a copy that fails is a failure
// with its reason and leaves neither a partial file nor a changed old one. A file already at the
// chosen place is replaced only when the user confirmed that in the dialog. The copy is its
// owner's alone (owner_only_copy.h).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/send/file_sender.h"
#include "app/send/save_location_asker.h"

namespace plimsy {

class BackgroundQueue;

class SaveDialogFileSender : public FileSender {
public:
    explicit SaveDialogFileSender(std::shared_ptr<SaveLocationAsker> asker);
    ~SaveDialogFileSender() override;  // waits for a copy under way

    bool canSend(const std::filesystem::path& file) const override;
    void send(const std::filesystem::path& file, Done done) override;

private:
    std::shared_ptr<SaveLocationAsker> asker_;
    std::shared_ptr<BackgroundQueue> worker_;
};

}  // namespace plimsy
