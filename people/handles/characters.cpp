/*
 * Splits text into user-perceived characters, each with its piece, byte offset and first scalar.
 * The numeric tests look at that first scalar alone, so combining marks after a digit do not
 * matter.
 */
#include "people/handles/characters.h"

#include <cmath>

#include "people/base/unicode.h"

namespace plimsy::handles {

std::vector<Character> characters(std::string_view text) {
    std::vector<std::size_t> bounds = unicode::graphemeBoundaries(text);
    std::vector<Character> out;
    out.reserve(bounds.size() - 1);
    // Neighbouring bounds enclose one character: 0, 1, 3 give pieces of one and two bytes.
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        std::string_view piece = text.substr(bounds[i], bounds[i + 1] - bounds[i]);
        if (piece.size() == 1 && static_cast<unsigned char>(piece[0]) < 0x80) {
            out.push_back({piece, bounds[i], static_cast<char32_t>(piece[0])});
            continue;
        }
        std::u32string scalars = unicode::toScalars(piece);
        out.push_back({piece, bounds[i], scalars.empty() ? U'\uFFFD' : scalars.front()});
    }
    return out;
}

bool isNumeric(const Character& c) {
    return unicode::hasNumericType(c.first);
}

int singleDigitValue(const Character& c) {
    std::optional<double> value = unicode::numericValue(c.first);
    // Fractions, negatives and values from 10 up give -1, as does a character without a value.
    if (!value || *value != std::floor(*value) || *value < 0 || *value > 9) return -1;
    return static_cast<int>(*value);
}

}  // namespace plimsy::handles
