// A keyed hash of normalised handles under a random key that never leaves this device.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "people/handles/normalized_handle.h"

namespace plimsy {

using LocalSaltKey = std::array<std::uint8_t, 32>;

struct LocalSalter {
    LocalSaltKey key;

    // 64 lower-case hex characters: HMAC-SHA256 under the key of the kind's raw value, ":"
    // and the value ("phone:+15551234567"). Unlike a handle key it covers the kind and the
    // international form of a number.
    std::string salt(const NormalizedHandle& handle) const;

    // salt() of HandleNormalizer::normalize of the text; nothing when that gives nothing.
    std::optional<std::string> salt(std::string_view raw, HandleKind kind) const;
};

}  // namespace plimsy
