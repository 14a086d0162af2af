// The one normal form in which names are compared: folded (case, diacritics, width),
// every scalar that is not a letter, mark or number turned into a space, single spaces.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy::NameNormalizer {

// ‘  José   O'Brien ’ -> "jose o brien"; may be empty.
std::string normalize(std::string_view text);
// The words of the normal form, in order, repeats kept.
std::vector<std::string> tokens(std::string_view text);
// "given family" in normal form; nothing when either part normalises to nothing.
std::optional<std::string> fullNameKey(std::string_view given, std::string_view family);
// The normal form of a shown name of at least two words; nothing otherwise.
std::optional<std::string> fullNameKey(std::string_view displayName);

}  // namespace plimsy::NameNormalizer
