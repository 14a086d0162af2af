/*
 * Converts bytes to and from hex and Base64 text. Both decoders look each character up as a value,
 * with -1 for one that does not belong, and build their result aside, so the caller's buffer
 * changes only on success. Empty input is valid in both directions and gives empty output.
 */
#include "people/base/bytes.h"

#include <array>

namespace plimsy {

namespace {
constexpr char kHexDigits[] = "0123456789abcdef";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each byte's value in the alphabet, or -1 for bytes outside it; sealed boxes run to megabytes.
constexpr std::array<std::int8_t, 256> kBase64Values = [] {
    std::array<std::int8_t, 256> values{};
    // Zero is the value of 'A', so bytes outside the alphabet need a mark of their own.
    values.fill(-1);
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}();

int base64Value(char c) {
    // The cast matters where char is signed: a byte above 127 would otherwise index before the
    // table.
    return kBase64Values[static_cast<unsigned char>(c)];
}
}  // namespace

std::string toHex(ByteView bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        out.push_back(kHexDigits[byte >> 4]);
        out.push_back(kHexDigits[byte & 0x0f]);
    }
    return out;
}

bool fromHex(std::string_view hex, Bytes& out) {
    if (hex.size() % 2 != 0) return false;
    Bytes result;
    result.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = hexValue(hex[i]);
        int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        result.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    out = std::move(result);
    return true;
}

std::string base64Encode(ByteView bytes) {
    // Rounds up to whole groups of three: 5 bytes give (5 + 2) / 3 * 4 = 8 characters.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* to = out.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t n = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        *to++ = kBase64Alphabet[n >> 18 & 63];
        *to++ = kBase64Alphabet[n >> 12 & 63];
        *to++ = kBase64Alphabet[n >> 6 & 63];
        *to++ = kBase64Alphabet[n & 63];
    }
    // The rest, if any, keeps the padding the string was filled with.
    std::size_t rest = bytes.size() - i;
    // One byte left yields two characters and two yield three: "M" becomes "TQ==" and "Ma" becomes
    // "TWE=".
    if (rest > 0) {
        std::uint32_t n = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        *to++ = kBase64Alphabet[n >> 18 & 63];
        *to++ = kBase64Alphabet[n >> 12 & 63];
        if (rest == 2) *to = kBase64Alphabet[n >> 6 & 63];
    }
    return out;
}

bool base64Decode(std::string_view text, Bytes& out) {
    if (text.size() % 4 != 0) return false;
    // Padding is one or two '=' at the very end only.
    std::size_t padding = 0;
    // Looking two back is within bounds, as non-empty text has at least four characters here. An
    // '=' anywhere else has no value in the table, so "TQ=A" and "T===" are refused below.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t quads = text.size() / 4;
    Bytes result(quads * 3 - padding);
    std::uint8_t* to = result.data();
    for (std::size_t q = 0; q < quads; ++q) {
        const char* from = text.data() + q * 4;
        const bool last = q + 1 == quads;
        const int v0 = base64Value(from[0]);
        const int v1 = base64Value(from[1]);
        const int v2 = last && padding == 2 ? 0 : base64Value(from[2]);
        const int v3 = last && padding >= 1 ? 0 : base64Value(from[3]);
        // A -1 has its sign bit set and keeps it through the OR, so one test covers all four. It
        // must precede the shifts, which expect values of 0 to 63.
        if ((v0 | v1 | v2 | v3) < 0) return false;
        const std::uint32_t n = static_cast<std::uint32_t>(v0 << 18 | v1 << 12 | v2 << 6 | v3);
        *to++ = static_cast<std::uint8_t>(n >> 16);
        // The result was sized without the padded bytes, so going on would write past its end:
        // "TQ==" has room for one byte.
        if (last && padding == 2) break;
        *to++ = static_cast<std::uint8_t>(n >> 8 & 0xff);
        if (last && padding == 1) break;
        *to++ = static_cast<std::uint8_t>(n & 0xff);
    }
    out = std::move(result);
    return true;
}

}  // namespace plimsy
