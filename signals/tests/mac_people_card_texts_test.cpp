// The people-row builder's card transforms: folded first names and the leading parts of
// identifiers, including positions that fall outside the card list.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "signals/shell/mac_people_card_texts.h"

using namespace plimsy;

namespace mac_people_card_texts_test {

MacCard cardWith(std::string id, std::string firstName = {}) {
    MacCard card;
    card.id = std::move(id);
    card.firstName = std::move(firstName);
    return card;
}

TEST(MacPeopleCardTexts, FirstNamesAreTrimmedAndFoldedInOrder) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"  \u00c9lodie \n", "elodie"},                // É as one scalar
        {"E\u0301LODIE", "elodie"},                    // É as E and a combining accent
        {"\t\u00c5sa-Bj\u00f6rk\u2028", "asa-bjork"},  // line separator trimmed too
        {"Anne Marie", "anne marie"},                  // inner spaces stay
        {"", ""},
        {" \t\r\n\u00a0", ""},
    };
    std::vector<MacCard> cards;
    for (const auto& [firstName, expected] : cases) cards.push_back(cardWith("0:1", firstName));
    const auto names = MacPeople::foldedCardNames(cards);
    ASSERT_EQ(names.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(names[i], cases[i].second) << cases[i].first;
    EXPECT_TRUE(MacPeople::foldedCardNames({}).empty());
}

TEST(MacPeopleCardTexts, HandlePartsKeepTheFirstNonEmptyPiece) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0:42", "0"}, {":42", "42"}, {"1234", "1234"}, {":::", ""}, {"", ""}, {"::2::7:", "2"},
    };
    std::vector<MacCard> cards;
    std::vector<std::size_t> positions;
    for (const auto& [id, expected] : cases) {
        positions.push_back(cards.size());
        cards.push_back(cardWith(id));
    }
    const auto parts = MacPeople::handleParts(positions, cards);
    ASSERT_EQ(parts.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(parts[i], cases[i].second) << cases[i].first;

    // Repeated positions in any order each give their own entry, as views into the identifiers.
    const auto picked = MacPeople::handleParts({5, 0, 0, 1}, cards);
    EXPECT_EQ(picked, (std::vector<std::string_view>{"2", "0", "0", "42"}));
    EXPECT_EQ(picked[1].data(), cards[0].id.data());
    EXPECT_TRUE(MacPeople::handleParts({}, cards).empty());
}

TEST(MacPeopleCardTexts, PositionsOutsideTheListThrowInsteadOfReading) {
    const std::vector<MacCard> cards{cardWith("0:1"), cardWith("1:2")};
    const std::vector<std::vector<std::size_t>> outside{
        {2},
        {0, 1, 2},
        {std::numeric_limits<std::size_t>::max()},
    };
    for (const auto& positions : outside) {
        EXPECT_THROW(MacPeople::handleParts(positions, cards), Error) << positions.back();
    }
    EXPECT_THROW(MacPeople::handleParts({0}, {}), Error);
}

}  // namespace mac_people_card_texts_test
