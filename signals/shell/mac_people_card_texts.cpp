/*
 * Both functions walk their input in order and give one text for each entry, so a result's index
 * leads back to its card or position. One returns strings of its own, the other views.
 */
#include "signals/shell/mac_people_card_texts.h"

#include <algorithm>

#include "people/base/unicode.h"

namespace plimsy::MacPeople {

std::vector<std::string> foldedCardNames(const std::vector<MacCard>& cards) {
    std::vector<std::string> names;
    names.reserve(cards.size());
    for (const auto& card : cards) {
        // A blank first name still adds its empty text; skipping it would shift every later name
        // onto the wrong card.
        names.push_back(
            unicode::fold(unicode::trimWhitespace(card.firstName), unicode::FoldOptions{true, true, false}));
    }
    return names;
}

namespace {

std::string_view firstPiece(std::string_view id) {
    // Leading colons are the empty pieces to drop: "::ab:cd" starts at index 2 and gives "ab".
    // With no later colon, the cut takes the whole rest.
    const auto start = id.find_first_not_of(':');
    if (start == std::string_view::npos) return {};
    const auto rest = id.substr(start);
    return rest.substr(0, rest.find(':'));
}

}  // namespace

std::vector<std::string_view> handleParts(const std::vector<std::size_t>& positions,
                                          const std::vector<MacCard>& cards) {
    // The builder takes positions from the same list, but a stale one must not read past it.
    const bool allInside = std::all_of(positions.begin(), positions.end(),
                                       [&](std::size_t position) { return position < cards.size(); });
    if (!allInside) throw Error("card position outside the list");

    std::vector<std::string_view> parts;
    parts.reserve(positions.size());
    // Indexing here is unchecked and relies on the test above having passed for every position.
    for (const auto position : positions) parts.push_back(firstPiece(cards[position].id));
    return parts;
}

}  // namespace plimsy::MacPeople
