// Unicode text operations on UTF-8 strings, done with ICU.
// Invalid UTF-8 is read with U+FFFD in place of each bad sequence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy::unicode {

std::u32string toScalars(std::string_view utf8);
std::string fromScalars(std::u32string_view scalars);
std::string fromScalar(char32_t scalar);

// Extended grapheme clusters, each as its own UTF-8 text.
std::vector<std::string> graphemes(std::string_view utf8);
std::size_t graphemeCount(std::string_view utf8);
// Byte offsets into the given text where each extended grapheme cluster starts, followed
// by the text's length; just {0} for an empty text. Invalid UTF-8 bytes count as U+FFFD.
std::vector<std::size_t> graphemeBoundaries(std::string_view utf8);

// Only bytes below 0x80: every character is one byte (CR LF aside), and the properties below
// agree with the plain ASCII classes, which the text rules use as fast paths.
bool isAscii(std::string_view text);

// Character properties.
bool isWhiteSpace(char32_t c);                   // White_Space
bool isNewline(char32_t c);                      // line and paragraph separators, CR, LF, NEL and the like
bool isAlphabetic(char32_t c);                   // Alphabetic
bool isLetter(char32_t c);                       // general category L*
bool isDecimalDigit(char32_t c);                 // Numeric_Type=Decimal
bool hasNumericType(char32_t c);                 // any Numeric_Type other than None
std::optional<double> numericValue(char32_t c);  // Numeric_Value when it has one
// The value 0-9 of a decimal digit of any script; nothing otherwise.
std::optional<int> decimalDigitValue(char32_t c);
bool isPunctuation(char32_t c);  // general category P*
bool isMark(char32_t c);         // general category M*

// Trims White_Space (which covers newlines) from both ends.
std::string trimWhitespace(std::string_view utf8);
// The explicit direction controls: the embeddings and overrides U+202A-U+202E and the isolates
// U+2066-U+2069. The implicit marks (U+200E, U+200F, U+061C) are not among them.
bool isExplicitDirectionControl(char32_t c);
// Outside words set inside a sentence, between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE:
// a right-to-left name takes its own direction without reordering the sentence around it. The
// words' own explicit direction controls are dropped first, as a POP DIRECTIONAL ISOLATE among
// them would end the isolate early and an override after it would reach the sentence.
std::string isolated(std::string_view utf8);
// Splits on runs of White_Space, dropping empty pieces.
std::vector<std::string> splitOnWhitespace(std::string_view utf8);

// A to Z as a to z, every other byte as it is: for text that is ASCII by its format (schemes,
// hosts, file extensions, keys), and the ASCII fast path of the full mapping below.
constexpr char asciiLowercased(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string asciiLowercased(std::string_view text);

// Full case mapping; an empty locale means the root locale.
std::string lowercased(std::string_view utf8, const char* locale = "");
std::string uppercased(std::string_view utf8, const char* locale = "");
std::string capitalizedFirst(std::string_view utf8);

struct FoldOptions {
    bool caseInsensitive = false;
    bool diacriticInsensitive = false;
    bool widthInsensitive = false;
};
// Folding as text comparison wants it: case folding (with a locale's lower-casing
// when one is given), marks removed after canonical decomposition, wide and narrow
// compatibility forms replaced by their plain forms. The result is in NFC.
std::string fold(std::string_view utf8, FoldOptions options, const char* locale = nullptr);
// Case, diacritics and width, without a locale.
inline std::string foldAll(std::string_view utf8) {
    return fold(utf8, {true, true, true});
}

std::string nfc(std::string_view utf8);
std::string nfd(std::string_view utf8);
std::string nfkc(std::string_view utf8);

// Orders texts by the code points of their NFC forms; <0, 0, >0.
int compareNfc(std::string_view a, std::string_view b);
// Orders texts as a file browser orders names in the locale (an empty locale: the user's):
// case and accents as the locale's collation weighs them, digits by numeric value; <0, 0, >0.
int localizedStandardCompare(std::string_view a, std::string_view b, const std::string& locale = {});
// Orders texts by the locale's collation with case not counting (an empty locale: the user's);
// digits are characters like any other, so "tag 10" comes before "tag 9"; <0, 0, >0.
int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b, const std::string& locale = {});

}  // namespace plimsy::unicode
