// Phone numbers typed on the keypad, pasted, or read for a number on no card: the typed digits,
// a number picked out of pasted text, and a readable grouping for showing.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace plimsy::NewPersonKeypad {

// Trimmed; a leading "+" kept; every digit of any script (value 0 to 9) as an ASCII digit;
// everything else dropped.
std::string digits(std::string_view text);
// North American numbers as "(AAA) BBB-CCCC" (partial ones as far as typed), international
// ones as "+CC" and groups; anything else as typed digits.
std::string display(std::string_view text);
// The typed digits from the first "+" or number character of the dialable part, when they
// hold more than 6 digits; nothing otherwise.
std::optional<std::string> pasted(std::string_view text);

// The 44 country calling codes of two digits.
const std::set<std::string>& twoDigitCountryCodes();

}  // namespace plimsy::NewPersonKeypad
