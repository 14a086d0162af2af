// How a person is named in the sync: by the salted keys of their phone numbers and addresses,
// and by one of them, the smallest, as the person id inside every record id.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "people/handles/normalized_handle.h"

namespace plimsy::SyncPersonKey {

// The smallest of a person's keys in text order (keys are lower-case hex, so byte order);
// nothing for no keys. The list may be unsorted and hold repeats.
std::optional<std::string> id(const std::vector<std::string>& keys);

// The salted keys of a person's handles: each value brought to its keying form (the kind is
// not consulted; a value without one is skipped) and keyed under the salt; distinct and
// sorted ascending, so the first is the person id.
std::vector<std::string> keys(const std::vector<NormalizedHandle>& handles, std::string_view salt);

// Settles keys that several people share: each person keeps, in list order, the keys nobody
// else lists; a person left with none keeps the whole list. `Map` is any map from a person
// reference to that person's key list.
template <class Map>
Map own(const Map& people) {
    std::unordered_map<std::string, int> listedBy;
    for (const auto& [person, list] : people) {
        // A person who lists a key twice counts once.
        std::unordered_set<std::string> seen;
        for (const std::string& key : list)
            if (seen.insert(key).second) ++listedBy[key];
    }
    Map out;
    for (const auto& [person, list] : people) {
        std::vector<std::string> owned;
        for (const std::string& key : list)
            if (listedBy[key] == 1) owned.push_back(key);
        out.emplace(person, owned.empty() ? list : owned);
    }
    return out;
}

}  // namespace plimsy::SyncPersonKey
