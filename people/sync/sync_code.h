// The 8-symbol pairing code of the Wi-Fi sync: drawing one, its canonical form and the form
// shown to the user.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plimsy::SyncCode {

inline constexpr std::size_t length = 8;
// Digits 2-9, then A-Z without I and O: the head-start code's alphabet.
inline constexpr std::string_view alphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// A new code from the system's secure random source; a failing source ends the process.
std::string generate();
// Upper-cases, drops white space, "-" and U+00B7, and accepts exactly eight alphabet symbols.
// Look-alikes ("0", "1", "I", "O") are refused, never mapped.
std::optional<std::string> canonical(std::string_view text);
// "ABCD-EFGH" for an 8-character text; any other text unchanged.
std::string display(std::string_view code);
// The canonical sync code, else the canonical 6-symbol head-start code, else nothing.
std::optional<std::string> pairable(std::string_view text);

}  // namespace plimsy::SyncCode
