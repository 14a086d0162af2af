/*
 * Asks the operating system for the running program's own file through /proc/self/exe; stat
 * follows that link, so the time belongs to the binary itself.
 */
#include "people/model/program_built_at.h"

#include <sys/stat.h>

#include <ctime>

namespace plimsy {

std::string programBuiltAt() {
    struct stat status {};
    if (::stat("/proc/self/exe", &status) != 0) return {};
    std::tm utc{};
    if (!::gmtime_r(&status.st_mtime, &utc)) return {};
    char text[32] = {};
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text, length);
}

}  // namespace plimsy
