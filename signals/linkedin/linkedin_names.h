// Name, company and telephone rules that bring the LinkedIn export's spellings and the phone's
// to comparable forms: name keys ("ann lee"), full folded names, company tokens and the two
// company comparisons, and the area code of a number. Pure functions, safe on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy::LinkedInNames {

// The text folded for case and diacritics and cut into runs of letters and numbers; an
// apostrophe (' or U+2019) is dropped inside a token ("O'Brien" gives "obrien").
std::vector<std::string> tokens(std::string_view text);
// Whether the word is one of the name suffixes dropped from names ("jr", "phd", "mba", ...).
bool isNameSuffix(std::string_view token);

// The given part (first token of the first name) and the family part (last token of the last
// name's part before a comma, suffixes dropped), joined by a space; nothing without both.
std::optional<std::string> key(std::string_view firstName, std::string_view lastName);
// The first and last token of the name's part before a comma, suffixes dropped; nothing for
// fewer than two tokens.
std::optional<std::string> keyOfWhole(std::string_view name);
// Every token of the part before a comma, suffixes dropped, joined by spaces.
std::string full(std::string_view name);

// The company's tokens without legal-form and filler words ("inc", "the", "co", ...).
std::vector<std::string> companyTokens(std::string_view company);
// The same non-empty set of company tokens.
bool sameEmployer(std::string_view a, std::string_view b);
// Both have tokens, the first tokens agree, and one token set holds the other.
bool alikeCompany(std::string_view a, std::string_view b);

// The three-digit area code of a ten-digit number (eleven with a leading 1); any Unicode
// digit counts. Nothing for other lengths.
std::optional<std::string> areaCode(std::string_view number);

}  // namespace plimsy::LinkedInNames
