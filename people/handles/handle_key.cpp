/*
 * Turns raw handle text into a keying form and that form into a truncated HMAC in hex. Control
 * runs from keyForRaw through normalize to key; contactNormalize cuts a number at its dialable end
 * and then uses the same normalize. normalize has a byte path for ASCII and a code point path for
 * other text, and both apply the same rules in the same order, so a rule changed in one must
 * change in the other. No state is kept between calls.
 */
#include "people/handles/handle_key.h"

#include "people/base/bytes.h"
#include "people/base/crypto.h"
#include "people/base/unicode.h"
#include "people/handles/dial_string.h"

namespace plimsy::HandleKey {

namespace {

constexpr std::size_t kKeyLength = 32;
constexpr std::size_t kFingerprintLength = 8;
constexpr std::size_t kMaxDigits = 10;

// Both devices trim exactly this set; it is not the Unicode White_Space property
// (U+001C-001F are in, U+180E and the like are not).
bool isKeyingSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// normalize() over ASCII, byte by byte: there the trimmed set is tab to CR, U+001C to the
// space, and the decimal digits are 0-9.
std::optional<std::string> asciiNormalize(std::string_view text) {
    while (!text.empty() && isKeyingSpace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && isKeyingSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;

    if (text.find('@') != std::string_view::npos) {
        return unicode::asciiLowercased(text);
    }

    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    if (digits.empty()) return std::nullopt;
    // The surplus goes from the front: "+1 555 123 4567" gives eleven digits, one is erased, and
    // 5551234567 is left, the same as without the country code.
    if (digits.size() > kMaxDigits) digits.erase(0, digits.size() - kMaxDigits);
    return digits;
}

}  // namespace

std::optional<std::string> normalize(std::string_view raw) {
    if (unicode::isAscii(raw)) return asciiNormalize(raw);
    std::u32string scalars = unicode::toScalars(raw);
    std::size_t begin = 0;
    std::size_t end = scalars.size();
    while (begin < end && isKeyingSpace(scalars[begin])) ++begin;
    while (end > begin && isKeyingSpace(scalars[end - 1])) --end;
    if (begin == end) return std::nullopt;
    std::u32string_view text = std::u32string_view(scalars).substr(begin, end - begin);

    if (text.find(U'@') != std::u32string_view::npos) return unicode::lowercased(unicode::fromScalars(text));

    // Held as code points so that the limit of ten counts digits; a digit outside ASCII takes
    // several UTF-8 bytes, and a cut by bytes could split one.
    std::u32string digits;
    for (char32_t c : text) {
        if (unicode::isDecimalDigit(c)) digits.push_back(c);
    }
    if (digits.empty()) return std::nullopt;
    if (digits.size() > kMaxDigits) digits.erase(0, digits.size() - kMaxDigits);
    return unicode::fromScalars(digits);
}

std::optional<std::string> contactNormalize(std::string_view raw) {
    if (raw.find('@') != std::string_view::npos) return normalize(raw);
    return normalize(DialString::dialablePart(raw));
}

std::string key(std::string_view salt, std::string_view handle) {
    return toHex(hmacSha256(viewOf(salt), viewOf(handle))).substr(0, kKeyLength);
}

std::optional<std::string> keyForRaw(std::string_view salt, std::string_view raw) {
    std::optional<std::string> handle = normalize(raw);
    if (!handle) return std::nullopt;
    return key(salt, *handle);
}

std::optional<std::string> key(std::string_view salt, const NormalizedHandle& handle) {
    return keyForRaw(salt, handle.value);
}

std::string threadKey(std::string_view salt, std::string_view chatGuid) {
    std::string text(threadPrefix);
    text += chatGuid;
    return key(salt, text);
}

std::string fingerprint(std::string_view salt) {
    return toHex(sha256(viewOf(salt))).substr(0, kFingerprintLength);
}

bool isKey(std::string_view text) {
    // Without this test an empty text would pass, since the loop below would find nothing to
    // refuse.
    if (text.size() != kKeyLength) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace plimsy::HandleKey
