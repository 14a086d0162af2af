#include "signals/reading/copy_room.h"

#include <sys/stat.h>

namespace plimsy {

namespace {

std::uint64_t sizeOfDatabaseParts(const std::filesystem::path& database) {
    std::uint64_t total = 0;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat info {};
        if (::stat((database.native() + suffix).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            total += static_cast<std::uint64_t>(info.st_size);
    }
    return total;
}

}  // namespace

std::uint64_t CopyRoom::of(const MacSources& sources) {
    std::uint64_t total = 0;
    if (sources.messages) total += sizeOfDatabaseParts(*sources.messages);
    if (sources.calls) total += sizeOfDatabaseParts(*sources.calls);
    for (const auto& book : sources.addressBooks) total += sizeOfDatabaseParts(book.url);
    return total;
}

}  // namespace plimsy
