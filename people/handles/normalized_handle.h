// A phone number or e-mail address in normal form, together with its kind.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "people/base/json.h"

namespace plimsy {

enum class HandleKind { phone, email };

inline constexpr std::array<HandleKind, 2> allHandleKinds{HandleKind::phone, HandleKind::email};

// "phone" or "email".
std::string_view rawValue(HandleKind kind);
// The kind whose raw value is exactly the text; nothing for any other text.
std::optional<HandleKind> handleKindFromRaw(std::string_view raw);

// Building one by hand does not normalise the value; HandleNormalizer::normalize does.
struct NormalizedHandle {
    HandleKind kind = HandleKind::phone;
    std::string value;  // HandleNormalizer::phone or HandleNormalizer::email output

    friend bool operator==(const NormalizedHandle&, const NormalizedHandle&) = default;
    friend auto operator<=>(const NormalizedHandle&, const NormalizedHandle&) = default;
};

// A kind travels as its raw value; decoding any other text throws json::JsonError.
void to_json(json::Json& out, HandleKind kind);
void from_json(const json::Json& in, HandleKind& kind);
// {"kind": "phone", "value": "+15551234567"}; both keys are required when decoding.
void to_json(json::Json& out, const NormalizedHandle& handle);
void from_json(const json::Json& in, NormalizedHandle& handle);

}  // namespace plimsy

template <>
struct std::hash<plimsy::NormalizedHandle> {
    std::size_t operator()(const plimsy::NormalizedHandle& handle) const noexcept {
        std::size_t seed = std::hash<std::string_view>{}(plimsy::rawValue(handle.kind));
        return seed ^
               (std::hash<std::string>{}(handle.value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    }
};
