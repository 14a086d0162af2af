/*
 * Builds pairing links from a code and recognises them again. Building is lenient, since the code
 * is first brought to its canonical form; reading is strict and accepts little beyond what the
 * builders write. parse has split cut the text into raw components, compares these with the web
 * shape or the app shape, and takes the code from the fragment or the query respectively. Nothing
 * is percent-decoded on the way, and a refusal is an empty optional.
 */
#include "people/headstart/pair_link.h"

#include "people/base/unicode.h"
#include "people/headstart/pairing.h"
#include "people/headstart/pairing_web_host.h"

namespace plimsy::PairLink {

namespace {

// One URL split into its components as written (percent-encoding kept), without resolving it
// against anything. Only the shapes of RFC 3986 are accepted; anything else is not a URL.
struct UrlParts {
    std::string scheme;
    bool hasUser = false;
    std::string host;
    bool hasHost = false;
    bool hasPort = false;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isUnreserved(char c) {
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isSubDelim(char c) {
    switch (c) {
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
            return true;
        default:
            return false;
    }
}

// Every character is allowed by the test or is a complete percent-escape.
template <typename Allowed>
bool wellFormed(std::string_view text, Allowed allowed) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text: for "%4" i + 2 is 2, equal to the size, so it
            // fails, while "%41" passes and the loop moves on past the escape.
            if (i + 2 >= text.size()) return false;
            if (!isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
        } else if (!allowed(c)) {
            return false;
        }
    }
    return true;
}

bool isPathChar(char c) {
    return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '/';
}
bool isQueryChar(char c) {
    return isPathChar(c) || c == '?';
}

std::optional<UrlParts> split(std::string_view text) {
    UrlParts parts;
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0])) return std::nullopt;
    for (char c : text.substr(0, colon)) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    parts.scheme = std::string(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);

    // The fragment comes off before the query because a '?' is legal inside it: "x:p#a?b" has the
    // fragment "a?b" and no query. A second '#' fails isQueryChar.
    std::size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        std::string_view fragment = rest.substr(hash + 1);
        if (!wellFormed(fragment, isQueryChar)) return std::nullopt;
        parts.fragment = std::string(fragment);
        rest = rest.substr(0, hash);
    }
    std::size_t question = rest.find('?');
    if (question != std::string_view::npos) {
        std::string_view query = rest.substr(question + 1);
        if (!wellFormed(query, isQueryChar)) return std::nullopt;
        parts.query = std::string(query);
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        // With no slash, find gives npos and substr takes all that is left as the authority. The
        // query is already gone, so "//pair?c=CODE" leaves "pair" here.
        std::size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        // The first '@' ends the user part; another one would land in the host, where it is
        // refused. An empty user part still sets hasUser.
        std::size_t at = authority.find('@');
        if (at != std::string_view::npos) {
            std::string_view userInfo = authority.substr(0, at);
            auto userChar = [](char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; };
            if (!wellFormed(userInfo, userChar)) return std::nullopt;
            parts.hasUser = true;
            authority = authority.substr(at + 1);
        }
        std::string_view host = authority;
        // A bracketed literal has colons of its own, so its end is found by ']' and not by the
        // first ':'. For "[::1]:80" the host is "[::1]", brackets kept, and ":80" remains for the
        // port check.
        if (authority.starts_with("[")) {
            std::size_t close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            host = authority.substr(0, close + 1);
            std::string_view inside = host.substr(1, host.size() - 2);
            auto literalChar = [](char c) {
                return isHex(c) || c == ':' || c == '.' || isUnreserved(c) || isSubDelim(c);
            };
            if (inside.empty() || !wellFormed(inside, literalChar)) return std::nullopt;
        } else {
            host = authority.substr(0, authority.find(':'));
            auto hostChar = [](char c) { return isUnreserved(c) || isSubDelim(c); };
            if (!wellFormed(host, hostChar)) return std::nullopt;
        }
        std::string_view afterHost = authority.substr(host.size());
        if (!afterHost.empty()) {
            if (afterHost[0] != ':') return std::nullopt;
            for (char c : afterHost.substr(1)) {
                if (!isDigit(c)) return std::nullopt;
            }
            // A bare colon counts as a port too, so the authority "pair:" is well formed here yet
            // refused by parse.
            parts.hasPort = true;
        }
        parts.host = std::string(host);
        parts.hasHost = true;
    }
    if (!wellFormed(rest, isPathChar)) return std::nullopt;
    parts.path = std::string(rest);
    return parts;
}

// The code must fill everything after "c=". In "c=CODE&x=1" the tail is too long for isStrictCode,
// so extra parameters need no check of their own.
std::optional<std::string> codeAfterParameter(const std::string& text) {
    std::string prefix = std::string(parameter) + "=";
    if (!std::string_view(text).starts_with(prefix)) return std::nullopt;
    std::string candidate = text.substr(prefix.size());
    if (!isStrictCode(candidate)) return std::nullopt;
    return candidate;
}

}  // namespace

std::string_view rawValue(Kind kind) {
    return kind == Kind::web ? "web" : "app";
}

std::string_view webHost() {
    return BuildSettings::pairingWebHost;
}

std::optional<std::string> appURL(std::string_view code) {
    std::optional<std::string> canonical = Pairing::canonicalCode(code);
    if (!canonical) return std::nullopt;
    return std::string(appScheme) + "://" + std::string(appHost) + "?" + std::string(parameter) + "=" +
           *canonical;
}

std::optional<std::string> webURL(std::string_view code) {
    std::optional<std::string> canonical = Pairing::canonicalCode(code);
    if (!canonical) return std::nullopt;
    // The code sits in the fragment, which browsers keep out of the request, so loading the page
    // doesn't send it to the web host.
    return std::string(webScheme) + "://" + std::string(webHost()) + std::string(webPath) + "#" +
           std::string(parameter) + "=" + *canonical;
}

std::optional<Parsed> parse(std::string_view url) {
    std::optional<UrlParts> parts = split(url);
    if (!parts) return std::nullopt;
    if (parts->hasUser || parts->hasPort) return std::nullopt;
    if (parts->scheme.empty() || !parts->hasHost || parts->host.empty()) return std::nullopt;
    // Scheme and host ignore ASCII case, so "HTTPS" is accepted; path, parameter name and code are
    // compared as written. webHost() is not lowercased, so the build setting has to be in lower
    // case to match.
    std::string scheme = unicode::asciiLowercased(parts->scheme);
    std::string host = unicode::asciiLowercased(parts->host);

    if (scheme == webScheme && host == webHost()) {
        // A trailing slash is tolerated, but an escaped spelling such as "/%6Dac" is not, since
        // the path is still raw.
        if (parts->path != webPath && parts->path != std::string(webPath) + "/") return std::nullopt;
        if (parts->query) return std::nullopt;
        if (!parts->fragment) return std::nullopt;
        std::optional<std::string> candidate = codeAfterParameter(*parts->fragment);
        if (!candidate) return std::nullopt;
        return Parsed{Kind::web, *candidate};
    }
    if (scheme != appScheme || host != appHost) return std::nullopt;
    if (!parts->path.empty() && parts->path != "/") return std::nullopt;
    if (parts->fragment) return std::nullopt;
    if (!parts->query) return std::nullopt;
    std::optional<std::string> candidate = codeAfterParameter(*parts->query);
    if (!candidate) return std::nullopt;
    return Parsed{Kind::app, *candidate};
}

std::optional<std::string> code(std::string_view url) {
    std::optional<Parsed> parsed = parse(url);
    if (!parsed) return std::nullopt;
    return parsed->code;
}

bool isStrictCode(std::string_view text) {
    if (text.size() != Pairing::codeLength) return false;
    for (char c : text) {
        if (Pairing::alphabet.find(c) == std::string_view::npos) return false;
    }
    return true;
}

}  // namespace plimsy::PairLink
