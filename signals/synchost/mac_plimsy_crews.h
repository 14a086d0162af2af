// The phone's crews as the Crews page lists them: each crew with the names the Mac can give
// its members, from the names the phone sent and, for the rest, the Mac's own address books
// keyed with the pairing's salt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "people/mirror/sync_mirror.h"
#include "signals/reading/column_policy.h"

namespace plimsy {

struct MacPlimsyCrew {
    std::string id;
    std::string name;
    std::int64_t people = 0;         // members plus the phone's count of others
    std::vector<std::string> names;  // the members the Mac can name, sorted
    std::int64_t unnamed = 0;        // people minus the names

    bool operator==(const MacPlimsyCrew&) const = default;
};

namespace MacPlimsyCrews {

// Empty without a mirror or a salt. Names sort with the locale's standard comparison
// (numbers by value) and crews by their lower-cased name, equal names by id; `locale`
// empty means the user's current one.
std::vector<MacPlimsyCrew> list(const std::optional<SyncMirror>& mirror,
                                const std::optional<std::string>& salt, const MacLocalNames& localNames,
                                const std::string& locale = {});

}  // namespace MacPlimsyCrews

}  // namespace plimsy
