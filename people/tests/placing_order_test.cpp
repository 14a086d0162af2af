/*
 * Checks how the queue of people to place is put together. Small steps each yield a list of ids:
 * namesakes of the member, people who share the member's mobile area code, and LinkedIn leads. The
 * queue function then joins such lists in a fixed order, drops repeats and cuts to size. The last
 * test runs the area-code step against a recording store, so it pins both the answer and the exact
 * sequence of calls, including what happens when a call throws.
 */
#include "people/placing/place_order.h"

#include <gtest/gtest.h>

#include "people/cards/my_cards.h"
#include "people/places/area_code_index.h"
#include "people/tests/placing_test_store.h"

namespace plimsy {
namespace placing_order_test {

using Ids = std::vector<std::string>;

TEST(PlaceOrderQueue, JoinsSkipsAndCuts) {
    // Apart from the name and the result, the fields follow the argument order of
    // PlaceOrder::queue. Five of them are id lists of one type, so a swapped pair would still
    // compile.
    struct Case {
        const char* name;
        Ids first, namesakes, ranked;
        std::int64_t size;
        Ids headStart;
        std::set<std::string> skipped;
        Ids areaCode, linkedIn;
        Ids expected;
    };
    // A non-empty head start changes the rules. The namesakes and area-code lists are then left
    // out, as "n" and "a" show, and skipped people from the ranked list move to the end. Without
    // one, the order is first, namesakes, LinkedIn, area code, ranked, and being skipped matters
    // only for the LinkedIn list. In the fourth case "r" comes before "x" because LinkedIn names
    // it first. A size below one still yields one id if there is any.
    const std::vector<Case> cases{
        {"head start: skipped ranked come last, skipped head-start and LinkedIn people not at all",
         {"f"},
         {"n"},
         {"r1", "s1", "r2"},
         20,
         {"h1", "s2"},
         {"s1", "s2", "s3"},
         {"a"},
         {"l1", "s3"},
         {"f", "h1", "l1", "r1", "r2", "s1"}},
        {"head start: a skipped person in first still comes first",
         {"s1"},
         {},
         {"s1", "r"},
         20,
         {"h"},
         {"s1"},
         {},
         {},
         {"s1", "h", "r"}},
        {"no head start: only LinkedIn drops the skipped",
         {"f"},
         {"s1"},
         {"s3", "r"},
         20,
         {},
         {"s1", "s2", "s3"},
         {"s4"},
         {"s2", "l"},
         {"f", "s1", "l", "s4", "s3", "r"}},
        {"no head start: order of the five lists, repeats at their first place",
         {"f", "a"},
         {"n", "f"},
         {"r", "n"},
         20,
         {},
         {},
         {"a", "x"},
         {"l", "r"},
         {"f", "a", "n", "l", "r", "x"}},
        {"size 3 of ten",
         {},
         {},
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
         3,
         {},
         {},
         {},
         {},
         {"0", "1", "2"}},
        {"size 0 gives the first id", {}, {}, {"0", "1", "2"}, 0, {}, {}, {}, {}, {"0"}},
        {"size 0 with a head start", {}, {}, {"0"}, 0, {"h", "i"}, {}, {}, {}, {"h"}},
        {"size -1 of nothing gives nothing", {}, {}, {}, -1, {}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceOrder::queue(c.first, c.namesakes, c.ranked, c.size, c.headStart, c.skipped,
                                    c.areaCode, c.linkedIn),
                  c.expected)
            << c.name;
    }
}

TEST(PlaceOrderNamesakes, FoldsSharesTakenAndAlternates) {
    using C = PlaceOrder::Candidate;
    // "x" shares only the family name, "both" shares both names, and the others share the given
    // name once case, accents and outer white space are folded. "a" appears twice and must come
    // out once.
    const std::vector<C> people{{"x", "Zed", "Lee"},  {"a", "jose ", "Park"}, {"both", "José", "LEE"},
                                {"b", "JOSE", "Kim"}, {"c", "Jose\n", "Wu"},  {"a", "jose", "Park"}};
    const MemberName member{"José", "Lee"};
    EXPECT_EQ(PlaceOrder::namesakes(people, member, false), (Ids{"x", "a", "both", "b", "c"}));
    // With the flag set, the two groups take turns: a, b, c for the given name and x, both for the
    // family name. Someone who shares both names counts in the family group. Without the flag,
    // input order stands.
    EXPECT_EQ(PlaceOrder::namesakes(people, member, true), (Ids{"a", "x", "b", "both", "c"}));
    EXPECT_TRUE(PlaceOrder::namesakes(people, std::nullopt, false).empty());
    // A blank given name matches nobody, so only the family name counts here.
    EXPECT_EQ(PlaceOrder::namesakes(people, MemberName{"  ", "lee"}, true), (Ids{"x", "both"}));
    EXPECT_TRUE(PlaceOrder::namesakes(people, MemberName{"", ""}, true).empty());
}

TEST(PlaceOrderAlternate, KeepsEverythingIncludingRepeats) {
    EXPECT_EQ(PlaceOrder::alternate({"a", "b", "c"}, {"x"}), (Ids{"a", "x", "b", "c"}));
    EXPECT_EQ(PlaceOrder::alternate({"x"}, {"a", "b", "c"}), (Ids{"x", "a", "b", "c"}));
    // Repeats stay in, so a caller that needs unique ids has to remove them.
    EXPECT_EQ(PlaceOrder::alternate({"a"}, {"a"}), (Ids{"a", "a"}));
}

TEST(PlaceOrderSteps, RawValuesAndHeadStart) {
    EXPECT_EQ(PlaceOrder::steps(false).size(), 6u);
    EXPECT_EQ(PlaceOrder::steps(false).front(), PlaceOrder::Step::lastName);
    // A head start leaves a single step.
    EXPECT_EQ(PlaceOrder::steps(true), std::vector<PlaceOrder::Step>{PlaceOrder::Step::rest});
    for (const auto step : PlaceOrder::allSteps)
        EXPECT_EQ(PlaceOrder::stepFromRaw(PlaceOrder::rawValue(step)), step);
    EXPECT_EQ(PlaceOrder::stepFromRaw("macReofferAgain"), PlaceOrder::Step::macReofferAgain);
    // Raw names are case-sensitive, and an unknown one gives no step.
    EXPECT_FALSE(PlaceOrder::stepFromRaw("LastName"));
}

TEST(PlaceOrderFamilies, OverlaysAndMemberCodes) {
    const std::set<std::string> sf{"415", "628"};
    EXPECT_EQ(PlaceOrder::family("628"), sf);
    EXPECT_EQ(PlaceOrder::family("415"), sf);
    // A code without an overlay is a family of its own.
    EXPECT_EQ(PlaceOrder::family("907"), std::set<std::string>{"907"});
    std::set<std::string> seen;
    for (const auto& members : PlaceOrder::overlayFamilies) {
        // A code listed in two families would have no single answer, so a second insert of the
        // same code must fail the test.
        for (const auto& code : members) EXPECT_TRUE(seen.insert(code).second) << code;
    }

    const auto& index = AreaCodeIndex::bundled();
    struct Case {
        std::optional<std::string> label;
        std::string number;
        std::set<std::string> codes;
    };
    // A label that is missing, empty or names a mobile lets the number count, while "Home" does
    // not. The code then widens to its family: 628 gives both 415 and 628. Foreign numbers,
    // numbers without an area code and non-geographic codes give nothing.
    const std::vector<Case> cases{
        {std::nullopt, "+1 415 555 0100", sf},
        {"", "(628) 555-0100", sf},
        {"Home", "+14155550100", {}},
        {"work iPhone", "+14155550100", sf},
        {"_$!<Mobile>!$_", "+1 907 555 0100", {"907"}},
        {"mobile", "+44 20 7946 0000", {}},
        {"mobile", "555 0100", {}},
        {"mobile", "+1 500 555 0100", {}},  // non-geographic
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceOrder::memberCodes({LabeledPhone{c.label, c.number}}, index), c.codes)
            << c.label.value_or("(none)") << " " << c.number;
    }
}

TEST(PlaceOrderAreaCodeMates, MatesByMobileCodeAndTownForStatewideMembers) {
    using A = PlaceOrder::AreaCandidate;
    const auto& index = AreaCodeIndex::bundled();
    const auto mobile = [](const char* number) { return std::vector<LabeledPhone>{{"mobile", number}}; };
    // "m1" fits through the 628 overlay and is listed once. "home" has its 415 number under a Home
    // label and a mobile in 212, so it is left out, and "gone" is excluded by id.
    const std::vector<A> bay{
        {"m1", mobile("+1 628 555 0101"), "oakland", std::nullopt},
        {"home", {{"Home", "+1 415 555 0102"}, {"mobile", "+1 212 555 0102"}}, std::nullopt, std::nullopt},
        {"m2", mobile("+1 415 555 0103"), "San Francisco", std::nullopt},
        {"m1", mobile("+1 415 555 0104"), std::nullopt, std::nullopt},
        {"gone", mobile("+1 415 555 0105"), std::nullopt, std::nullopt}};
    const auto member = mobile("+1 415 555 0199");
    EXPECT_EQ(PlaceOrder::areaCodeMates(bay, member, "San Francisco", {"gone"}, index), (Ids{"m1", "m2"}))
        << "a metro member's town moves nobody";
    EXPECT_TRUE(
        PlaceOrder::areaCodeMates(bay, {{"Home", "+1 415 555 0199"}}, std::nullopt, {}, index).empty());

    const std::vector<A> minnesota{{"duluth", mobile("+1 218 555 0101"), "Duluth", std::nullopt},
                                   {"none", mobile("+1 320 555 0102"), std::nullopt, std::nullopt},
                                   {"stcloud", mobile("+1 320 555 0103"), "saint  cloud", std::nullopt},
                                   {"far", mobile("+1 507 555 0104"), "Rochester", std::nullopt}};
    const auto mn = mobile("+1 320 555 0199");
    // Only the two 320 numbers qualify. The town match ignores case and repeated spaces, which
    // moves "stcloud" ahead of "none"; without a town the input order stands.
    EXPECT_EQ(PlaceOrder::areaCodeMates(minnesota, mn, "Saint Cloud", {}, index), (Ids{"stcloud", "none"}));
    EXPECT_EQ(PlaceOrder::areaCodeMates(minnesota, mn, std::nullopt, {}, index), (Ids{"none", "stcloud"}));
}

TEST(PlaceOrderAreaCodeStep, AsksInOrderAndFallsBack) {
    placingtest::PlacingTestStore store;
    store.excludedAnswer = {{"me", "Me", ExclusionReason::selfHandle, "ME-01", std::nullopt},
                            {"bot", "Bot", ExclusionReason::bot, "NAP-01", std::nullopt},
                            {"me2", "Work me", ExclusionReason::selfHandle, "ME-01", std::nullopt}};
    // Being listed as unavailable does not stop the step from asking for this card's reach, and
    // its number is the only one that supplies a code.
    store.metaAnswer.unavailable = std::vector<std::string>{"me2"};
    store.reaches["me2"].phones = {{ReachHandle::Kind::phone, "mobile", "+1 320 555 0199"}};
    store.settingsAnswer.myCity = "Saint Cloud";
    CityCandidate duluth;
    duluth.personID = "duluth";
    duluth.phones = {{"mobile", "+1 320 555 0101"}};
    CityCandidate stCloud;
    stCloud.personID = "stcloud";
    stCloud.phones = {{std::nullopt, "+1 320 555 0103"}};
    stCloud.city = PersonCity{"saint cloud", CitySource::manual, Date::since1970(0)};
    store.candidatesAnswer = {duluth, stCloud};

    // A failed reach does not end the loop: both self cards are asked, while the bot entry is not.
    store.failing = {"reach"};
    EXPECT_TRUE(PlaceOrder::areaCodeStep(store, store).empty());
    EXPECT_EQ(store.calls, (Ids{"excluded", "myCardsMeta", "reach me", "reach me2"}))
        << "no member codes: nothing more asked";

    store.calls.clear();
    store.failing = {"myCardsMeta", "tagsSettings"};
    // Losing the card details and the settings is tolerated. Without the settings there is no
    // town, so the candidates keep their stored order.
    EXPECT_EQ(PlaceOrder::areaCodeStep(store, store), (Ids{"duluth", "stcloud"}));
    EXPECT_EQ(store.calls,
              (Ids{"excluded", "myCardsMeta", "reach me", "reach me2", "tagsSettings", "cityCandidates"}));

    store.calls.clear();
    store.failing = {"excluded"};
    EXPECT_TRUE(PlaceOrder::areaCodeStep(store, store).empty());
    // The details are still asked for after the exclusions fail, but with no self cards known
    // there is no reach to ask for.
    EXPECT_EQ(store.calls, (Ids{"excluded", "myCardsMeta"}));

    store.failing = {"cityCandidates"};
    EXPECT_TRUE(PlaceOrder::areaCodeStep(store, store).empty());
    store.failing = {};
    // With every call working, the town from the settings moves "stcloud" to the front.
    EXPECT_EQ(PlaceOrder::areaCodeStep(store, store), (Ids{"stcloud", "duluth"}));
}

}  // namespace placing_order_test
}  // namespace plimsy
