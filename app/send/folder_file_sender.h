// The sender where no window can ask: copies the file into a folder (the desktop's download
// folder by default) under a name that replaces nothing already there, on a worker of its own; the
// copy is its owner's alone (owner_only_copy.h).
#pragma once

#include <filesystem>
#include <memory>

#include "app/send/file_sender.h"

namespace plimsy {

class BackgroundQueue;

class FolderFileSender : public FileSender {
public:
    explicit FolderFileSender(std::filesystem::path folder);
    ~FolderFileSender() override;  // waits for a copy under way

    // The desktop's download folder, else the home folder.
    static std::filesystem::path defaultFolder();

    bool canSend(const std::filesystem::path& file) const override;
    void send(const std::filesystem::path& file, Done done) override;

    // A name in `folder` free of other files: "name.ext", then "name 2.ext", "name 3.ext"...
    static std::filesystem::path freeName(const std::filesystem::path& folder,
                                          const std::filesystem::path& name);

private:
    std::filesystem::path folder_;
    std::unique_ptr<BackgroundQueue> worker_;
};

}  // namespace plimsy
