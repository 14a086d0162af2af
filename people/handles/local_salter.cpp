/*
 * Hashes a normalised handle under the local key, with the raw-text overload normalising first and
 * then calling the other.
 */
#include "people/handles/local_salter.h"

#include "people/base/bytes.h"
#include "people/base/crypto.h"
#include "people/handles/handle_normalizer.h"

namespace plimsy {

std::string LocalSalter::salt(const NormalizedHandle& handle) const {
    // Neither kind name contains a colon, so the first one ends the kind and two different handles
    // cannot build the same message.
    std::string message(rawValue(handle.kind));
    message += ':';
    message += handle.value;
    return toHex(hmacSha256(key, viewOf(message)));
}

std::optional<std::string> LocalSalter::salt(std::string_view raw, HandleKind kind) const {
    std::optional<NormalizedHandle> handle = HandleNormalizer::normalize(raw, kind);
    if (!handle) return std::nullopt;
    return salt(*handle);
}

}  // namespace plimsy
