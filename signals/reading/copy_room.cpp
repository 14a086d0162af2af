#include "signals/reading/copy_room.h"

#include "signals/reading/snapshot_copy.h"

namespace plimsy {

namespace {

std::uint64_t sizeOfDatabaseParts(const std::filesystem::path& database) {
    std::uint64_t total = 0;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        total += copyRoomOf(database.native() + suffix);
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
