/*
 * Turns handle values into a distinct, ordered key list, from which one key is then picked as the
 * person's id.
 */
#include "people/sync/sync_person_key.h"

#include <algorithm>

#include "people/handles/handle_key.h"
#include "people/sync/records/sync_text.h"

namespace plimsy::SyncPersonKey {

std::optional<std::string> id(const std::vector<std::string>& keys) {
    if (keys.empty()) return std::nullopt;
    return SyncText::smallest(keys);
}

std::vector<std::string> keys(const std::vector<NormalizedHandle>& handles, std::string_view salt) {
    std::vector<std::string> out;
    for (const NormalizedHandle& handle : handles) {
        std::optional<std::string> normal = HandleKey::normalize(handle.value);
        if (!normal) continue;
        std::string key = HandleKey::key(salt, *normal);
        // Different spellings of one handle can normalize alike and so give the same key; the
        // search keeps only the first.
        if (std::find(out.begin(), out.end(), key) == out.end()) out.push_back(std::move(key));
    }
    SyncText::sort(out);
    return out;
}

}  // namespace plimsy::SyncPersonKey
