// Pairing codes as links: the application link "plimsy://pair?c=CODE" and the web link
// "https://<web host>/mac#c=CODE". Both are built from any spelling of a code and recognised
// strictly: a user, password, port, extra query or fragment, another path or host, or a code
// that is not exactly six canonical characters gives nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plimsy::PairLink {

enum class Kind { web, app };
std::string_view rawValue(Kind kind);  // "web", "app"

inline constexpr std::string_view webScheme = "https";
std::string_view webHost();  // a build setting (PLIMSY_PAIRING_WEB_HOST)
inline constexpr std::string_view webPath = "/mac";
inline constexpr std::string_view appScheme = "plimsy";
inline constexpr std::string_view appHost = "pair";
inline constexpr std::string_view parameter = "c";

struct Parsed {
    Kind kind;
    std::string code;
    bool operator==(const Parsed&) const = default;
};

// The link text for a code in any spelling; nothing when the code has no canonical form.
std::optional<std::string> appURL(std::string_view code);
std::optional<std::string> webURL(std::string_view code);

// The kind and code of a pairing link; nothing for any other text, including text that is
// not a well-formed URL.
std::optional<Parsed> parse(std::string_view url);
std::optional<std::string> code(std::string_view url);

// Exactly six characters of the pairing alphabet, as written (no case or separator forgiven).
bool isStrictCode(std::string_view text);

}  // namespace plimsy::PairLink
