// The room a read's copies take together. A read copies every source database into one work
// folder and keeps the copies until it ends, so a folder without room for the read is named
// with what all of them need, not with the size of the copy that happened to fail.
#pragma once

#include <algorithm>
#include <cstdint>

#include "signals/reading/mac_signals_error.h"
#include "signals/reading/mac_sources.h"

namespace plimsy::CopyRoom {

// Every part ("", "-wal", "-shm", "-journal") of every source database, as they are now, by the room its
// copy takes (copyRoomOf: a sparse file's holes take none); parts that are no regular file count
// nothing.
std::uint64_t of(const MacSources& sources);

// Runs `read`; when a folder has no room for one of its copies, the error names the room the
// copies of all of `sources` take (or the failed copy's, were that larger).
template <typename Read>
auto naming(const MacSources& sources, Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const MacSignalsError& error) {
        if (error.kind() != MacSignalsError::Kind::noSpace) throw;
        throw MacSignalsError::noSpace(error.detail(), std::max(error.bytesNeeded(), of(sources)));
    }
}

}  // namespace plimsy::CopyRoom
