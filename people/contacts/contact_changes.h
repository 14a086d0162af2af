// What changed in an address book since a history token: the change set of an incremental
// contacts read.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "people/base/bytes.h"

namespace plimsy {

struct ContactChanges {
    std::vector<std::string> addedOrUpdated;  // each once, in the source's order
    std::vector<std::string> deleted;         // each once, never also in addedOrUpdated
    // The history was reset since the token: all learned before is void, and the lists hold
    // only what came after the last reset.
    bool dropEverything = false;
    // Marks the end of this read; pass it to the next read. Opaque: only the source that gave
    // it reads it. Nothing when the read failed.
    std::optional<Bytes> token;
    std::optional<std::string> error;  // why the read failed; nothing on success

    // Both lists empty and no reset; the token and the error do not count.
    bool isEmpty() const { return addedOrUpdated.empty() && deleted.empty() && !dropEverything; }

    bool operator==(const ContactChanges&) const = default;
};

}  // namespace plimsy

template <>
struct std::hash<plimsy::ContactChanges> {
    std::size_t operator()(const plimsy::ContactChanges& value) const noexcept;
};
