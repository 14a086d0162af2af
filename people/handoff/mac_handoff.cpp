/*
 * Builds the links for a hand-off from a phone number or an e-mail address. Numbers are cut to a
 * dial string and addresses are trimmed and percent-encoded; both then get the scheme of the
 * wanted hand-off and go through Url::parse, whose refusal comes back as an empty result.
 */
#include "people/handoff/mac_handoff.h"

#include "people/base/unicode.h"
#include "people/handles/dial_string.h"

namespace plimsy::Handoff {

namespace {

bool isEmailChar(char32_t c) {
    return unicode::isLetter(c) || unicode::isMark(c) || unicode::hasNumericType(c) || c == U'@' ||
           c == U'-' || c == U'.' || c == U'_' || c == U'+';
}

// Spaces and tabs only: a line break is not trimmed here.
std::string_view trimSpaces(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

const std::set<std::string>& schemes() {
    static const std::set<std::string> all{"tel", "sms", "mailto", "facetime"};
    return all;
}

std::string dialString(std::string_view phone) {
    std::string dialable = DialString::dialablePart(phone);
    std::string_view trimmed = trimSpaces(dialable);
    std::string digits;
    for (char c : trimmed) {
        if (c >= '0' && c <= '9') digits += c;
    }
    // The sign is looked up in the trimmed text, since the loop dropped it: "+1 (555) 0100" gives
    // "+15550100", and a "+" further in is lost.
    return trimmed.starts_with('+') ? "+" + digits : digits;
}

std::optional<Url> url(MacHandoff kind, std::string_view phone) {
    std::string dial = dialString(phone);
    if (dial.empty()) return std::nullopt;
    switch (kind) {
        case MacHandoff::call:
            return Url::parse("tel:" + dial);
        case MacHandoff::message:
            return Url::parse("sms:" + dial);
        case MacHandoff::faceTime:
            return Url::parse("facetime:" + dial);
        case MacHandoff::email:
            return std::nullopt;
    }
    // Reached only by a value outside the four enumerators.
    return std::nullopt;
}

std::optional<Url> urlForEmail(MacHandoff kind, std::string_view address) {
    std::string trimmed = unicode::trimWhitespace(address);
    if (trimmed.find('@') == std::string::npos) return std::nullopt;
    std::string encoded = percentEncoded(trimmed, &isEmailChar);
    switch (kind) {
        case MacHandoff::message:
            return Url::parse("sms:" + encoded);
        case MacHandoff::email:
            return Url::parse("mailto:" + encoded);
        case MacHandoff::faceTime:
            return Url::parse("facetime:" + encoded);
        case MacHandoff::call:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace plimsy::Handoff
