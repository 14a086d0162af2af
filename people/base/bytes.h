// Byte buffers and the conversions between bytes and text used across the system.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}
inline std::string textOf(ByteView bytes) {
    return std::string(bytes.begin(), bytes.end());
}
inline ByteView viewOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Lower-case hex, two digits per byte in byte order.
std::string toHex(ByteView bytes);
// Reads hex of either case; nothing on odd length or a non-hex character.
bool fromHex(std::string_view hex, Bytes& out);

// Standard Base64 with padding.
std::string base64Encode(ByteView bytes);
// Strict standard Base64 (padding required, no white space); false on anything else.
bool base64Decode(std::string_view text, Bytes& out);

}  // namespace plimsy
