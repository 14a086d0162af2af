/*
 * Trims and replaces text for the card features, returning new strings and leaving the input
 * alone.
 */
#include "people/cards/card_text.h"

#include "people/base/unicode.h"

namespace plimsy::CardText {

std::string trimSpaces(std::string_view text) {
    // Decoded first, because a white-space character may take several bytes in UTF-8.
    const auto scalars = unicode::toScalars(text);
    const auto isSpace = [](char32_t c) { return unicode::isWhiteSpace(c) && !unicode::isNewline(c); };
    std::size_t begin = 0;
    // `end` is exclusive; text of spaces alone leaves begin equal to end and gives an empty
    // result.
    std::size_t end = scalars.size();
    while (begin < end && isSpace(scalars[begin])) ++begin;
    while (end > begin && isSpace(scalars[end - 1])) --end;
    return unicode::fromScalars(std::u32string_view(scalars).substr(begin, end - begin));
}

std::string replacingAll(std::string_view text, std::string_view found, std::string_view written) {
    // An empty `found` matches everywhere and would never move the loop forward.
    if (found.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (auto at = text.find(found); at != std::string_view::npos; at = text.find(found, from)) {
        out.append(text.substr(from, at - from));
        out.append(written);
        // Continues after the whole match, so matches don't overlap: "aaa" with "aa" written as
        // "b" gives "ba".
        from = at + found.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace plimsy::CardText
