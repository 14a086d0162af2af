/*
 * Copies a file into a fixed folder on a background worker, with no question asked. The send
 * method only queues the job, which makes the folder, picks a free name and copies. The outcome is
 * therefore reported from the job, and a folder that cannot be made counts as notSent while a copy
 * that breaks counts as failed.
 */
#include "app/send/folder_file_sender.h"

#include <QDir>
#include <QStandardPaths>

#include <system_error>

#include "app/core/background_queue.h"
#include "app/send/owner_only_copy.h"

namespace plimsy {

FolderFileSender::FolderFileSender(std::filesystem::path folder)
    : folder_(std::move(folder)), worker_(std::make_unique<BackgroundQueue>()) {}

// Defined here because the unique_ptr needs the full BackgroundQueue type to delete it, and the
// header only declares it.
FolderFileSender::~FolderFileSender() = default;

std::filesystem::path FolderFileSender::defaultFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return folder.toStdString();
}

bool FolderFileSender::canSend(const std::filesystem::path& file) const {
    std::error_code error;
    return !folder_.empty() && std::filesystem::is_regular_file(file, error);
}

std::filesystem::path FolderFileSender::freeName(const std::filesystem::path& folder,
                                                 const std::filesystem::path& name) {
    std::error_code error;
    std::filesystem::path candidate = folder / name;
    // An error while looking counts as a taken name. With "list.txt" present the next try is "list
    // 2.txt"; only the last extension moves, so "a.tar.gz" gives "a.tar 2.gz".
    for (int n = 2; std::filesystem::exists(candidate, error) || error; ++n) {
        candidate = folder / (name.stem().string() + " " + std::to_string(n) + name.extension().string());
        // Ends the search when every look fails; the name then returned is unchecked, and the copy
        // still refuses to replace a file there.
        if (n > 10000) break;
    }
    return candidate;
}

void FolderFileSender::send(const std::filesystem::path& file, Done done) {
    worker_->post([folder = folder_, file, done = std::move(done)] {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            done(Outcome::notSent, error.message());
            return;
        }
        // A file that appeared since the name was chosen is never replaced.
        const std::filesystem::path target = freeName(folder, file.filename());
        if (auto failure = copyForTheOwner(file, target, false)) {
            done(Outcome::failed, *failure);
            return;
        }
        done(Outcome::sent, target.string());
    });
}

}  // namespace plimsy
