// The row facts of the Reconnect directory's last join, kept for the next one: after an edit of
// the people only the rows it changed are read again, since reading every row's facts (above all
// its preferred number) is most of a join on a large address book.
#pragma once

#include <cstddef>
#include <vector>

#include "signals/cards/mac_shared_rows.h"
#include "signals/reconnect/mac_reconnect_directory.h"

namespace plimsy {

// Used by one thread at a time (the directory's worker).
class MacReconnectFactsCache {
public:
    // The facts of `rows`, which stand at `change.revision`. When the facts kept are of the rows
    // at a revision from `change.since` to `change.revision` and of as many rows, only the rows at
    // `change.positions` are read again; otherwise every row is.
    const std::vector<MacReconnectRowFacts>& update(const MacSharedRows* rows, const MacRowsChange& change);
    // The number of rows the last update read.
    std::size_t lastRead() const { return lastRead_; }

private:
    std::optional<int> revision_;
    std::vector<MacReconnectRowFacts> facts_;
    std::size_t lastRead_ = 0;
};

}  // namespace plimsy
