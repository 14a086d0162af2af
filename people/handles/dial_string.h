// Where the dialable part of a phone number ends: before an extension, a pause or a tone
// sequence that follows its first digit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plimsy::DialString {

// Byte offset of the first character, after at least one numeric character, that ends the
// dialable number: one of ",;#*"; an "e" that starts "ext" in any case; or a "p", "w" or "x"
// in any case that is the last character or is not followed by a letter. Nothing when the
// whole text is dialable, the empty text included. White space, brackets, dots, hyphens and
// other letters never end it.
std::optional<std::size_t> dialableEnd(std::string_view text);

// The text before the dialable end, unchanged and untrimmed; the whole text when there is none.
std::string dialablePart(std::string_view text);

// True when the text after the dialable end is not an extension ("x..." or "ext...") and
// holds six or more numeric characters: a dial-in code after a pause or tone marker.
bool isDialIn(std::string_view text);

}  // namespace plimsy::DialString
