/*
 * Hashes every field that equality compares, so equal change sets hash alike; the order of
 * identifiers matters to both.
 */
#include "people/contacts/contact_changes.h"

#include <string_view>

namespace {

void mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

std::size_t std::hash<plimsy::ContactChanges>::operator()(
    const plimsy::ContactChanges& value) const noexcept {
    std::size_t seed = 0;
    for (const auto& id : value.addedOrUpdated) mix(seed, std::hash<std::string>{}(id));
    // Marks the border between the lists; without it, a and b both changed would mix the same
    // values as a changed and b deleted.
    mix(seed, 0x1f);
    for (const auto& id : value.deleted) mix(seed, std::hash<std::string>{}(id));
    mix(seed, value.dropEverything);
    if (value.token) {
        std::string_view bytes(reinterpret_cast<const char*>(value.token->data()), value.token->size());
        mix(seed, std::hash<std::string_view>{}(bytes) + 1);
    }
    if (value.error) mix(seed, std::hash<std::string>{}(*value.error) + 2);
    return seed;
}
