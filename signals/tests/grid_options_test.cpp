/*
 * Checks the choices offered by the grid's filters: tags, cities and companies gathered from the
 * rows with how many people have each. Spellings are merged before counting, and the result is
 * ordered and capped. Cities also yield a book that maps a stateless town to its stated form,
 * which is then used for labels and for the text to write. A signature over the inputs tells
 * whether the choices may have changed.
 */
#include <gtest/gtest.h>

#include "signals/cards/mac_person_row.h"
#include "signals/grid/mac_grid_options.h"

namespace plimsy {
namespace grid_options_test {

// Sets the fields directly, keeping the card's city apart from the phone's, since both feed the
// city choices.
MacPersonRow gridOptionsRow(std::string cardCity, std::optional<std::string> phoneCity = {},
                            std::vector<std::string> tags = {}, std::string company = {}) {
    MacPersonRow row;
    row.cardCity = std::move(cardCity);
    row.phoneCity = std::move(phoneCity);
    row.tags = std::move(tags);
    row.company = std::move(company);
    return row;
}

using GridValues = std::vector<MacGridOptions::Value>;

TEST(GridOptions, TagsMergeBySpellingAndSortByCountThenName) {
    std::vector<MacPersonRow> rows{gridOptionsRow("", {}, {"Golf"}),
                                   gridOptionsRow("", {}, {"golf", "  "}),
                                   gridOptionsRow("", {}, {"Golf", "Team 10"}),
                                   gridOptionsRow("", {}, {"Team 9"}),
                                   gridOptionsRow("", {}, {"Banana"}),
                                   gridOptionsRow("", {}, {"apple"})};
    MacGridOptions options = MacOrbitGrid::options(rows);
    // Three rows have golf in two spellings, giving one value of 3, and the blank tag is dropped.
    // Ties go by name without regard to case, with numbers read as numbers, so Team 9 precedes
    // Team 10.
    EXPECT_EQ(options.tags,
              (GridValues{{"Golf", 3}, {"apple", 1}, {"Banana", 1}, {"Team 9", 1}, {"Team 10", 1}}));
    EXPECT_TRUE(options.cities.empty());
    EXPECT_TRUE(options.companies.empty());

    std::vector<MacPersonRow> many;
    for (int i = 0; i < 45; ++i) many.push_back(gridOptionsRow("", {}, {"tag " + std::to_string(i)}, "Co"));
    // A second use of tag 44 moves it to the front. Without counting before the cut at 40 it would
    // have been lost.
    many.push_back(gridOptionsRow("", {}, {"tag 44"}));
    MacGridOptions capped = MacOrbitGrid::options(many);
    ASSERT_EQ(capped.tags.size(), 40u);
    EXPECT_EQ(capped.tags.front(), (MacGridOptions::Value{"tag 44", 2}));
    EXPECT_EQ(capped.companies, (GridValues{{"Co", 45}}));

    EXPECT_EQ(MacOrbitGrid::options({}), MacGridOptions{});
}

TEST(GridOptions, StatelessCitiesJoinTheirOneStatedTown) {
    std::vector<MacPersonRow> rows{gridOptionsRow("", "Portland"), gridOptionsRow("", "Portland"),
                                   gridOptionsRow("Portland, OR")};
    MacGridOptions one = MacOrbitGrid::options(rows);
    // Only one stated Portland exists, so the two stateless rows join it: 2 + 1 = 3.
    EXPECT_EQ(one.cities, (GridValues{{"Portland, OR", 3}}));
    EXPECT_EQ(one.cityBook.into, (std::map<std::string, std::string>{{"portland|", "portland|or"}}));
    EXPECT_EQ(one.cityBook.label("Portland"), "Portland, OR");
    EXPECT_EQ(one.cityBook.toWrite("portland"), "Portland, OR");

    // With a second state there is no telling which Portland is meant, so the stateless rows stay
    // a value of their own and the book maps nothing.
    rows.push_back(gridOptionsRow("Portland, ME"));
    MacGridOptions two = MacOrbitGrid::options(rows);
    EXPECT_EQ(two.cities, (GridValues{{"Portland", 2}, {"Portland, ME", 1}, {"Portland, OR", 1}}));
    EXPECT_TRUE(two.cityBook.into.empty());
    EXPECT_EQ(two.cityBook.toWrite("PORTLAND"), "Portland");

    // One person with the town on both card and phone counts once, after the two forms have been
    // joined.
    MacGridOptions springfield = MacOrbitGrid::options({gridOptionsRow("Springfield, IL", "Springfield")});
    EXPECT_EQ(springfield.cities, (GridValues{{"Springfield, IL", 1}}));
    EXPECT_EQ(springfield.cityBook.toWrite("springfield"), "Springfield, IL");

    EXPECT_EQ(one.cityBook.label("  \n"), "");
    // Cities the book has never seen still get the usual state code, but no state is made up for a
    // bare town.
    EXPECT_EQ(one.cityBook.label("austin, texas"), "austin, TX");
    EXPECT_EQ(one.cityBook.toWrite("Austin"), "Austin");
}

TEST(GridOptions, SignatureFollowsTheInputs) {
    std::vector<MacPersonRow> rows{gridOptionsRow("Austin, TX", {}, {"Golf"})};
    std::size_t before = MacOrbitGrid::optionsSignature(rows);
    EXPECT_EQ(MacOrbitGrid::optionsSignature(rows), before);
    // Changing a tag in place must alter the signature even though the number of rows is the same.
    rows[0].tags.push_back("Chess");
    EXPECT_NE(MacOrbitGrid::optionsSignature(rows), before);
}

}  // namespace grid_options_test
}  // namespace plimsy
