#include "people/handles/handle_normalizer.h"

#include <vector>

#include "people/base/bytes.h"
#include "people/base/unicode.h"
#include "people/handles/characters.h"
#include "people/handles/dial_string.h"

namespace plimsy::HandleNormalizer {

namespace {

// %XX escapes as UTF-8 bytes; nothing when an escape is malformed or the bytes are not UTF-8.
std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        Bytes byte;
        if (i + 2 >= text.size() || !fromHex(text.substr(i + 1, 2), byte)) return std::nullopt;
        out.push_back(static_cast<char>(byte[0]));
        i += 2;
    }
    // Reading replaces every invalid sequence, so only valid UTF-8 survives the round trip.
    if (unicode::fromScalars(unicode::toScalars(out)) != out) return std::nullopt;
    return out;
}

// The address part of a "mailto:" link: prefix and query dropped, escapes decoded when they decode.
std::string mailtoAddress(std::string_view link) {
    std::vector<handles::Character> chars = handles::characters(link);
    std::size_t start = chars.size() > 7 ? chars[7].offset : link.size();
    std::size_t end = link.size();
    for (std::size_t i = 7; i < chars.size(); ++i) {
        if (chars[i].text == "?") {
            end = chars[i].offset;
            break;
        }
    }
    std::string_view address = link.substr(start, end - start);
    std::optional<std::string> decoded = percentDecoded(address);
    return decoded ? *decoded : std::string(address);
}

// The number from its ASCII digits and whether it was written with a leading "+".
std::optional<std::string> internationalForm(bool international, std::string digits) {
    if (digits.size() < 3) return std::nullopt;
    if (international) return "+" + digits;
    if (digits.starts_with("011") && digits.size() > 9) return "+" + digits.substr(3);
    if (digits.starts_with("00") && digits.size() > 8) return "+" + digits.substr(2);
    if (digits.size() == 10 && digits[0] >= '2' && digits[0] <= '9') return "+1" + digits;
    if (digits.size() == 11 && digits[0] == '1') return "+" + digits;
    return digits;
}

bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// phone() over ASCII, byte by byte: there White_Space is exactly the space and tab to CR,
// the digits are the only characters with a digit value, and no character spans bytes that
// matter (a CR LF pair is white space either way).
std::optional<std::string> asciiPhone(std::string_view text) {
    while (!text.empty() && isAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back())) text.remove_suffix(1);
    if (std::optional<std::size_t> end = DialString::dialableEnd(text)) text = text.substr(0, *end);

    bool international = false;
    for (char c : text) {
        if (isAsciiSpace(c) || c == '(') continue;
        international = c == '+';
        break;
    }
    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    return internationalForm(international, std::move(digits));
}

// Whether an ASCII address (trimmed and lower-cased) is valid; see email().
bool isValidAsciiAddress(std::string_view text) {
    std::size_t at = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isAsciiSpace(text[i])) return false;
        if (text[i] != '@') continue;
        if (at != std::string_view::npos) return false;
        at = i;
    }
    if (at == std::string_view::npos || at == 0 || at + 1 == text.size()) return false;
    if (text[at + 1] == '.' || text.back() == '.') return false;
    return text.find('.', at + 1) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> phone(std::string_view raw) {
    if (unicode::isAscii(raw)) return asciiPhone(raw);
    std::string text = unicode::trimWhitespace(raw);
    if (std::optional<std::size_t> end = DialString::dialableEnd(text)) text.resize(*end);

    std::vector<handles::Character> chars = handles::characters(text);
    bool international = false;
    for (const handles::Character& c : chars) {
        if (unicode::isWhiteSpace(c.first) || c.text == "(") continue;
        international = c.text == "+";
        break;
    }

    std::string digits;
    for (const handles::Character& c : chars) {
        int value = handles::singleDigitValue(c);
        if (value >= 0) digits.push_back(static_cast<char>('0' + value));
    }
    return internationalForm(international, std::move(digits));
}

std::optional<std::string> email(std::string_view raw) {
    bool ascii = unicode::isAscii(raw);
    if (ascii) {
        // Plain ASCII without a link prefix: trimmed and lower-cased in one copy.
        std::string_view text = raw;
        while (!text.empty() && isAsciiSpace(text.front())) text.remove_prefix(1);
        while (!text.empty() && isAsciiSpace(text.back())) text.remove_suffix(1);
        std::string lower = unicode::asciiLowercased(text);
        if (!lower.starts_with("mailto:")) {
            if (!isValidAsciiAddress(lower)) return std::nullopt;
            return lower;
        }
    }
    std::string text = unicode::trimWhitespace(raw);
    // Every leading link prefix goes, so that an address normalises to itself: a doubled
    // "mailto:mailto:" (or one written as an escape) leaves no prefix behind.
    while (unicode::lowercased(text).starts_with("mailto:")) {
        text = unicode::trimWhitespace(mailtoAddress(text));
        ascii = ascii && unicode::isAscii(text);  // escapes may decode to any character
    }
    text = unicode::lowercased(unicode::trimWhitespace(text));
    if (ascii) {
        if (!isValidAsciiAddress(text)) return std::nullopt;
        return text;
    }

    std::vector<handles::Character> chars = handles::characters(text);
    std::vector<std::size_t> ats;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (unicode::isWhiteSpace(chars[i].first)) return std::nullopt;
        if (chars[i].text == "@") ats.push_back(i);
    }
    if (ats.size() != 1 || ats[0] == 0) return std::nullopt;
    std::size_t domainStart = ats[0] + 1;
    if (domainStart == chars.size()) return std::nullopt;
    if (chars[domainStart].text == "." || chars.back().text == ".") return std::nullopt;
    bool dotted = false;
    for (std::size_t i = domainStart; i < chars.size() && !dotted; ++i) dotted = chars[i].text == ".";
    if (!dotted) return std::nullopt;
    return text;
}

std::optional<NormalizedHandle> normalize(std::string_view raw, HandleKind kind) {
    std::optional<std::string> value = kind == HandleKind::email ? email(raw) : phone(raw);
    if (!value) return std::nullopt;
    return NormalizedHandle{kind, std::move(*value)};
}

}  // namespace plimsy::HandleNormalizer
