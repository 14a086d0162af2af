// A crew the crew editor offers: the phone's crews with the Mac's waiting crew edits laid over.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "people/sync/records/sync_phone_records.h"

namespace plimsy {

struct MacCrewChoice {
    std::string id;  // a crew made on the Mac and not yet on the phone has an id starting "mac:"
    std::string name;
    std::int64_t people = 0;
    bool smart = false;  // follows a filter on the phone; not edited by hand

    bool operator==(const MacCrewChoice&) const = default;

    // One choice per crew, sorted by the name lower-cased in `locale` (empty: the user's
    // current one), equal names by id.
    static std::vector<MacCrewChoice> list(const std::map<std::string, SyncCrew>& crews,
                                           const std::string& locale = {});
};

}  // namespace plimsy
