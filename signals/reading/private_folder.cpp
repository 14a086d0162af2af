#include "signals/reading/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "people/base/crypto.h"
#include "people/base/file_write_gate.h"

namespace plimsy {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what, const fs::path& path, int error) {
    throw WorkFolderError(what, path, std::error_code(error, std::generic_category()));
}

// The folder must be a real folder of this user; a link in its place is refused.
struct stat checkOwnFolder(const fs::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) fail("work folder", folder, errno);
    if (S_ISLNK(info.st_mode)) fail("work folder is a symbolic link", folder, ELOOP);
    if (!S_ISDIR(info.st_mode)) fail("work folder is not a folder", folder, ENOTDIR);
    if (info.st_uid != ::geteuid()) fail("work folder belongs to another user", folder, EPERM);
    return info;
}

}  // namespace

void makePrivateFolder(const fs::path& folder) {
    fs::path absolute = fs::absolute(folder).lexically_normal();
    fs::path built;
    for (const fs::path& part : absolute) {
        built /= part;
        if (part.empty() || built == built.root_path()) continue;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) fail("create work folder", built, errno);
    }
    checkOwnFolder(absolute);
}

WorkRoot::WorkRoot(fs::path root) : root_(fs::absolute(std::move(root)).lexically_normal()) {
    if (!root_.has_filename()) root_ = root_.parent_path();
    makePrivateFolder(root_);
    struct stat info = checkOwnFolder(root_);
    if ((info.st_mode & 07777) != 0700 && ::chmod(root_.c_str(), 0700) != 0)
        fail("make work folder private", root_, errno);
}

fs::path WorkRoot::defaultPath() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    fs::path base;
    if (cache != nullptr && *cache == '/') {
        base = cache;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        base = fs::path(home) / ".cache";
    } else {
        fail("no home folder for the work folder", fs::path(), ENOENT);
    }
    return base / "app.plimsy.mac" / "work";
}

fs::path WorkRoot::makeFolder(std::string_view prefix) const {
    for (int attempt = 0; attempt < 8; ++attempt) {
        fs::path folder = root_ / (std::string(prefix) + newUuidString());
        // A folder that refuses writes (read-only, or not this user's to write) refuses a new
        // folder in it too; a full disk still has room for one.
        if (const int refused = fileWriteRefusal(folder); refused == EROFS || refused == EACCES)
            fail("create work folder", folder, refused);
        if (::mkdir(folder.c_str(), 0700) == 0) return folder;
        if (errno != EEXIST) fail("create work folder", folder, errno);
    }
    fail("create work folder", root_, EEXIST);
}

}  // namespace plimsy
