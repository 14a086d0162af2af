// The four hand-offs of a person card (call, message, e-mail, FaceTime) and the links that
// start them in the user's own applications.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "people/handoff/url.h"

namespace plimsy {

enum class MacHandoff { call, message, email, faceTime };

inline constexpr std::array<MacHandoff, 4> allMacHandoffs{MacHandoff::call, MacHandoff::message,
                                                          MacHandoff::email, MacHandoff::faceTime};

namespace Handoff {

// "tel", "sms", "mailto", "facetime": the only schemes a hand-off may use.
const std::set<std::string>& schemes();

// The number's dialable part, trimmed of spaces and tabs, reduced to ASCII digits, with "+"
// in front when it began with one. May be empty, or "+" alone.
std::string dialString(std::string_view phone);

// "tel:", "sms:" or "facetime:" and the dial string; nothing for e-mail, or without one.
std::optional<Url> url(MacHandoff kind, std::string_view phone);
// "sms:", "mailto:" or "facetime:" and the trimmed address, letters, digits and @-._+ kept
// and everything else percent-encoded; nothing for a call or an address without "@".
std::optional<Url> urlForEmail(MacHandoff kind, std::string_view address);

}  // namespace Handoff

}  // namespace plimsy
