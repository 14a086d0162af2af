// Internal to the handle rules: a text seen as user-perceived characters, each classed by
// its first code point.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace plimsy::handles {

struct Character {
    std::string_view text;  // the character's bytes inside the walked text
    std::size_t offset;     // where those bytes start in the walked text
    char32_t first;         // its first code point, which decides its class
};

// The extended grapheme clusters of the text, in order. The views point into the text,
// which must outlive the result.
std::vector<Character> characters(std::string_view text);

// Numeric_Type other than None.
bool isNumeric(const Character& c);
// The 0-9 value of a numeric character whose numeric value is that whole number
// (a digit of any script, a superscript or circled digit); -1 for anything else.
int singleDigitValue(const Character& c);

}  // namespace plimsy::handles
