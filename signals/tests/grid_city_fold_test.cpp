/*
 * Pins how city texts fold to a "town|state" key and how those keys are shown and compared. The
 * key drops case, accents and spaces and moves a recognised state behind the bar, so different
 * spellings of one place meet. Labels go the other way, to readable text with a state code, and
 * matching works on two keys, where a missing state is treated differently on each side.
 */
#include <gtest/gtest.h>

#include "signals/cards/city_fold.h"

namespace plimsy {
namespace grid_city_fold_test {

TEST(GridCityFold, KeysMeetAcrossSpellings) {
    struct Case {
        const char* city;
        const char* key;
    };
    // Without a comma a state code counts in capitals only: "portland OR" splits, "portland or"
    // becomes one town. Behind a comma any two letters pass, as in "Paris, FR". A ZIP code is
    // dropped after a state but stays when it stands alone, and "Seattle, WA, USA" keeps its
    // commas because its last part is no state.
    const Case cases[] = {
        {"Portland, Oregon", "portland|or"},
        {"portland OR", "portland|or"},
        {"  PORTLAND , or ", "portland|or"},
        {"portland or", "portlandor|"},
        {"Portland", "portland|"},
        {"", "|"},
        {"Austin, TX 78701", "austin|tx"},
        {"Austin, TX 78701-1234", "austin|tx"},
        {"Austin, 78701", "austin,78701|"},
        {"Seattle, WA, USA", "seattle,wa,usa|"},
        {"Paris, France", "paris,france|"},
        {"Paris, FR", "paris|fr"},
        {"São Paulo", "saopaulo|"},
        {"New York, New York", "newyork|ny"},
        {"New York, NY", "newyork|ny"},
        {"Seattle, Washington, WA", "seattle|wa"},
        {"Washington, District of Columbia", "washington|dc"},
        {"San Juan, Puerto Rico", "sanjuan,puertorico|"},  // no territories
    };
    for (const Case& c : cases) EXPECT_EQ(MacCityFold::key(c.city), c.key) << c.city;
}

TEST(GridCityFold, LabelsAndWithState) {
    EXPECT_EQ(MacCityFold::label("portland, oregon"), "portland, OR");
    EXPECT_EQ(MacCityFold::label("Paris, France"), "Paris, France");
    EXPECT_EQ(MacCityFold::label("Portland"), "Portland");
    // The second argument helps only if it reads as a state and the town has none: "97201" is
    // ignored, and "Portland, Oregon" keeps OR against Maine. A blank town stays empty, even with
    // a state given.
    EXPECT_EQ(MacCityFold::withState(" Portland ", "Oregon"), "Portland, OR");
    EXPECT_EQ(MacCityFold::withState(" Portland ", "97201"), "Portland");
    EXPECT_EQ(MacCityFold::withState(" Portland ", std::nullopt), "Portland");
    EXPECT_EQ(MacCityFold::withState("Portland, Oregon", "Maine"), "Portland, OR");
    EXPECT_EQ(MacCityFold::withState("   ", "OR"), "");
    EXPECT_EQ(MacCityFold::town("portland|or"), "portland");
    EXPECT_EQ(MacCityFold::town("portland"), "portland");
}

TEST(GridCityFold, SameAndMatchesAreOneSidedWhereTheyShouldBe) {
    EXPECT_TRUE(MacCityFold::same("Portland", "Portland, OR"));
    EXPECT_TRUE(MacCityFold::same("Portland, OR", "portland"));
    EXPECT_FALSE(MacCityFold::same("Portland, OR", "Portland, ME"));
    EXPECT_TRUE(MacCityFold::same("", ""));
    EXPECT_FALSE(MacCityFold::same("", "OR"));
    // A key without a state matches one that has it, but not the reverse. The empty town is left
    // out of this leniency, so "|" matches itself and not "|or".
    EXPECT_TRUE(MacCityFold::matches("portland|", "portland|or"));
    EXPECT_FALSE(MacCityFold::matches("portland|or", "portland|"));
    EXPECT_FALSE(MacCityFold::matches("|", "|or"));
    EXPECT_TRUE(MacCityFold::matches("|", "|"));
}

}  // namespace grid_city_fold_test
}  // namespace plimsy
