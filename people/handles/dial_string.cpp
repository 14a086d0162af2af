#include "people/handles/dial_string.h"

#include <vector>

#include "people/base/unicode.h"
#include "people/handles/characters.h"

namespace plimsy::DialString {

namespace {

bool isPauseOrTone(std::string_view c) {
    return c == "," || c == ";" || c == "#" || c == "*";
}

// The rule below walked byte by byte. In ASCII every byte is a character of its own except a
// CR LF pair, and neither CR nor LF is a digit, a marker or a letter, so the two walks stop at
// the same place; ASCII digits are the only numeric characters and A-Z, a-z the only letters.
std::optional<std::size_t> asciiDialableEnd(std::string_view text) {
    bool seenNumber = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            seenNumber = true;
            continue;
        }
        if (!seenNumber) continue;
        if (c == ',' || c == ';' || c == '#' || c == '*') return i;
        const char lower = unicode::asciiLowercased(c);
        if (lower == 'e' && i + 2 < text.size() && unicode::asciiLowercased(text[i + 1]) == 'x' &&
            unicode::asciiLowercased(text[i + 2]) == 't')
            return i;
        if (lower == 'p' || lower == 'w' || lower == 'x') {
            const bool last = i + 1 == text.size();
            if (last || unicode::asciiLowercased(text[i + 1]) < 'a' ||
                unicode::asciiLowercased(text[i + 1]) > 'z')
                return i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> dialableEnd(std::string_view text) {
    if (unicode::isAscii(text)) return asciiDialableEnd(text);
    std::vector<handles::Character> chars = handles::characters(text);
    bool seenNumber = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const handles::Character& c = chars[i];
        if (handles::isNumeric(c)) {
            seenNumber = true;
            continue;
        }
        if (!seenNumber) continue;
        if (isPauseOrTone(c.text)) return c.offset;
        std::string lower = unicode::lowercased(c.text);
        if (lower == "e") {
            // Every character lower-cases to at least one code point, so three characters
            // decide whether the rest begins with "ext".
            std::size_t upTo = i + 3 < chars.size() ? chars[i + 3].offset : text.size();
            if (unicode::lowercased(text.substr(c.offset, upTo - c.offset)).starts_with("ext"))
                return c.offset;
        }
        if (lower == "p" || lower == "w" || lower == "x") {
            // A marker letter inside a word ("1-800-FLOWERS") is not a marker.
            bool last = i + 1 == chars.size();
            if (last || !unicode::isAlphabetic(chars[i + 1].first)) return c.offset;
        }
    }
    return std::nullopt;
}

std::string dialablePart(std::string_view text) {
    std::optional<std::size_t> end = dialableEnd(text);
    return std::string(end ? text.substr(0, *end) : text);
}

bool isDialIn(std::string_view text) {
    std::optional<std::size_t> end = dialableEnd(text);
    if (!end) return false;
    std::string_view rest = text.substr(*end);
    std::string lower = unicode::lowercased(rest);
    if (lower.starts_with("x") || lower.starts_with("ext")) return false;
    std::size_t numbers = 0;
    for (const handles::Character& c : handles::characters(rest)) {
        if (handles::isNumeric(c)) ++numbers;
    }
    return numbers > 5;
}

}  // namespace plimsy::DialString
