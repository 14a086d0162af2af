// The canonical form of a LinkedIn profile link: "https://www.linkedin.com" and the lower-cased
// path without trailing slashes; no user, port, query or fragment.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plimsy::LinkedInURL {

inline constexpr std::string_view domain = "linkedin.com";
inline constexpr std::string_view webHost = "www.linkedin.com";

// Nothing for anything but an http(s) link to the LinkedIn domain or one of its sub-domains
// with a path longer than "/" (a missing scheme reads as https).
std::optional<std::string> canonical(std::string_view text);

}  // namespace plimsy::LinkedInURL
