/*
 * Locates resource files from the running executable's own path, so the working directory does not
 * matter; nothing is cached, and each call searches the disk again.
 */
#include "people/base/resources.h"

#include <system_error>

namespace plimsy {

namespace fs = std::filesystem;

fs::path resourceDir() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) throw ResourceMissing("resources: cannot locate the running program");
    fs::path folder = executable.parent_path();
    // The first existing folder wins: for a program in /usr/bin, /usr/resources, then
    // /usr/bin/resources, then /usr/share/plimsy/resources.
    for (const fs::path& candidate : {folder.parent_path() / "resources", folder / "resources",
                                      folder.parent_path() / "share" / "plimsy" / "resources"}) {
        // With the error code passed, a candidate that cannot be examined counts as absent instead
        // of throwing.
        if (fs::is_directory(candidate, error)) return candidate;
    }
    throw ResourceMissing("resources: no resource folder beside " + folder.string());
}

fs::path resourcePath(std::string_view fileName) {
    fs::path path = resourceDir() / fileName;
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        throw ResourceMissing("resources: missing " + std::string(fileName));
    return path;
}

}  // namespace plimsy
