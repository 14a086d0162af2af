/*
 * Checks and splits link text, and converts between plain and percent-encoded text. Parsing first
 * tests the bytes, then the UTF-8 of the whole, and only then cuts out scheme, host and path, so
 * the cutting steps can rely on permitted characters. Text without a valid scheme is still a link,
 * all path up to "?" or "#".
 */
#include "people/handoff/url.h"

#include <cctype>

#include "people/base/unicode.h"

namespace plimsy {

namespace {

bool isSchemeStart(char c) {
    // The cast matters: isalpha is undefined for negative values, which a plain char holds for
    // bytes from 0x80 where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool isSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

bool isLinkChar(unsigned char c) {
    if (c >= 0x80) return true;  // checked as UTF-8 as a whole
    if (std::isalnum(c)) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isValidUtf8(std::string_view text) {
    // A round trip: text that does not come back byte for byte from its scalars is not taken as
    // UTF-8.
    return unicode::fromScalars(unicode::toScalars(text)) == text;
}

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // "%4" ends too early: at i = 0 with size 2, i + 2 is not below the size.
            if (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0)
                return std::nullopt;
            i += 2;
            continue;
        }
        if (!isLinkChar(c)) return std::nullopt;
    }
    if (!isValidUtf8(text)) return std::nullopt;

    Url url;
    url.text_ = std::string(text);
    auto colon = text.find(':');
    if (colon != std::string_view::npos && colon > 0 && isSchemeStart(text[0])) {
        std::string_view scheme = text.substr(0, colon);
        bool valid = true;
        for (char c : scheme) valid = valid && isSchemeChar(c);
        if (valid) {
            url.scheme_ = std::string(scheme);
            std::string_view rest = text.substr(colon + 1);
            if (rest.starts_with("//")) {
                std::string_view authority = rest.substr(2);
                authority = authority.substr(0, authority.find_first_of("/?#"));
                // Taken before the authority is narrowed below, since its full length marks where
                // the path starts.
                const std::string_view afterAuthority = rest.substr(2 + authority.size());
                url.path_ = std::string(afterAuthority.substr(0, afterAuthority.find_first_of("?#")));
                // "user@host:8080" is cut to "host:8080" here and to "host" next; text in brackets
                // keeps its colons, as an IPv6 address has them.
                auto at = authority.rfind('@');
                if (at != std::string_view::npos) authority = authority.substr(at + 1);
                if (!authority.starts_with("[")) authority = authority.substr(0, authority.find(':'));
                if (!authority.empty()) url.host_ = std::string(authority);
            } else {
                url.path_ = std::string(rest.substr(0, rest.find_first_of("?#")));
            }
            return url;
        }
    }
    url.path_ = std::string(text.substr(0, text.find_first_of("?#")));
    return url;
}

std::string percentEncoded(std::string_view text, bool (*keep)(char32_t scalar)) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char32_t scalar : unicode::toScalars(text)) {
        std::string bytes = unicode::fromScalar(scalar);
        if (keep(scalar)) {
            out += bytes;
            continue;
        }
        // unsigned char keeps the shifted value in 0 to 15: "é" is the bytes C3 A9 and gives
        // "%C3%A9".
        for (unsigned char byte : bytes) {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0)
            return std::nullopt;
        out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        i += 2;
    }
    // Tested at the end, because one character may span several escapes: "%C3%A9" passes, "%C3"
    // alone does not.
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

}  // namespace plimsy
