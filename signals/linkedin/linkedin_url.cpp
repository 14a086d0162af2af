/*
 * Reduces the different spellings of a profile link to one string, so links that differ only in
 * scheme, letter case, port, query or trailing slashes come out equal. canonical works from left
 * to right over one trimmed copy: scheme, host, then path, returning nothing at the first part
 * that fails. The parts are views into that copy, so it must not change once they are taken.
 */
#include "signals/linkedin/linkedin_url.h"

#include "people/base/unicode.h"

namespace plimsy::LinkedInURL {

namespace {

bool isSchemeStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isSchemeChar(char c) {
    return isSchemeStart(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Characters a link may not hold unescaped: controls, spaces and the few delimiters that
// never appear in a valid link.
bool holdsForbidden(std::string_view text) {
    for (char c : text) {
        // Where char is signed, bytes of 0x80 and above would be negative and count as controls;
        // the cast lets non-ASCII letters through.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
            c == '{' || c == '|' || c == '}')
            return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> canonical(std::string_view text) {
    std::string link = unicode::trimWhitespace(text);
    if (link.empty()) return std::nullopt;
    if (link.find("://") == std::string::npos) link = "https://" + link;
    // Runs after trimming, so only spaces inside the link refuse it.
    if (holdsForbidden(link)) return std::nullopt;

    const std::size_t schemeEnd = link.find("://");
    const std::string_view scheme = std::string_view(link).substr(0, schemeEnd);
    if (scheme.empty() || !isSchemeStart(scheme.front())) return std::nullopt;
    for (char c : scheme)
        if (!isSchemeChar(c)) return std::nullopt;
    const std::string lowerScheme = unicode::asciiLowercased(scheme);
    if (lowerScheme != "https" && lowerScheme != "http") return std::nullopt;

    const std::string_view rest = std::string_view(link).substr(schemeEnd + 3);
    // Cutting here first keeps an "@" or ":" in the path or query from being taken for a user or
    // port.
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view afterAuthority =
        authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);

    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        for (char c : authority.substr(colon + 1))
            if (c < '0' || c > '9') return std::nullopt;
        authority = authority.substr(0, colon);
    }
    const std::string host = unicode::lowercased(authority);
    if (host.empty()) return std::nullopt;
    // The leading dot makes the match stop at a label boundary: "de.linkedin.com" passes,
    // "notlinkedin.com" does not.
    const std::string dottedDomain = "." + std::string(domain);
    const bool onDomain = host == domain || (host.size() > dottedDomain.size() &&
                                             host.compare(host.size() - dottedDomain.size(),
                                                          dottedDomain.size(), dottedDomain) == 0);
    if (!onDomain) return std::nullopt;

    std::string_view path = afterAuthority.substr(0, afterAuthority.find_first_of("?#"));
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    // A bare "/" has been stripped to nothing by now, so a link to the home page ends here.
    if (path.size() <= 1) return std::nullopt;
    const std::string lowerPath = unicode::lowercased(path);
    return "https://" + std::string(webHost) + lowerPath;
}

}  // namespace plimsy::LinkedInURL
