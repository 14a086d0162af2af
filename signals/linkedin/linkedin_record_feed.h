// Records handed to the LinkedIn database while they are still being made.
#pragma once

#include <cstddef>
#include <vector>

#include "people/linkedin/linkedin_records.h"

namespace plimsy {

// Records handed to `LinkedInMacStore::upsert` while they are still being made: in the order
// of their addresses, a run at a time, each with its place in the import's list (revisions
// follow the list, as they do for a list handed over whole). Addresses are unique.
class LinkedInRecordFeed {
public:
    struct Listed {
        std::size_t position = 0;  // in the list
        LinkedInRecord record;
    };

    virtual ~LinkedInRecordFeed() = default;
    // How many records the runs hold in all.
    virtual std::size_t size() const = 0;
    // The next run, in address order; empty once every run was handed over. Waits for the run
    // to be made and throws what making it threw.
    virtual std::vector<Listed> nextRun() = 0;
    // Throws when the records are no longer wanted (the application is quitting); the store
    // calls it while it writes them, and what it throws rolls the write back.
    virtual void stopIfAsked() {}
};

}  // namespace plimsy
