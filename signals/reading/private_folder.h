// Private per-user folders for database copies. The copies hold message text, so they
// never go into a shared temporary folder: the work root is owned by this user, has mode
// 0700 and is not reached through a symbolic link, and every read gets a folder of its own.
#pragma once

#include <filesystem>
#include <string_view>

namespace plimsy {

// A work folder that cannot be made or used (no permission, a read-only disk, a link or another
// user's folder in its place): a file-system error of its own kind, so that it is never taken
// for a database that cannot be read.
class WorkFolderError : public std::filesystem::filesystem_error {
public:
    using std::filesystem::filesystem_error::filesystem_error;
};

// Creates `folder` and every missing parent with mode 0700 (an existing folder is fine),
// then checks that `folder` itself is a real folder, not a symbolic link, owned by this
// user. Throws WorkFolderError otherwise.
void makePrivateFolder(const std::filesystem::path& folder);

class WorkRoot {
public:
    // Opens the root, creating it when missing, and narrows its mode to 0700. Throws
    // WorkFolderError when it cannot be made, is a link, not a folder, or someone else's.
    explicit WorkRoot(std::filesystem::path root);

    // The per-user default: $XDG_CACHE_HOME/app.plimsy.mac/work, else
    // $HOME/.cache/app.plimsy.mac/work (a disk folder, so large copies do not fill memory).
    static std::filesystem::path defaultPath();

    // A fresh folder "<prefix><UUID>" in the root ("scan-", "run-", "sync-" and the like),
    // created exclusively with mode 0700; never one that already existed.
    std::filesystem::path makeFolder(std::string_view prefix) const;

    const std::filesystem::path& path() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace plimsy
