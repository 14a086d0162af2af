/*
 * Checks the words, budgets and display names of the placement vocabulary, then the Placement type
 * built from it. How strictly a Placement is held to its layer depends on the way a value enters.
 * The constructor drops a pull on providers and a business kind outside business, the setters
 * enforce just the business rule, and decoding enforces neither. The encoding tests compare with
 * stored fixture text, so a change in the written form shows up as a failure.
 */
#include "people/model/placement.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "people/base/json_coding.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace placement_test {

// Line ends at the end of the fixture are removed, both LF and CR, because the encoder's output is
// compared byte for byte and has none.
std::string golden(const std::string& name) {
    std::string text = testing::fixture("people", "model/" + name);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

TEST(PlacementVocabulary, RawValuesRoundTripAndAreExact) {
    // The loops walk the vocabulary's own lists, so a value added to a list without a matching
    // parse word fails here.
    for (Layer layer : allLayers) EXPECT_EQ(layerFromRaw(rawValue(layer)), layer);
    for (Ring ring : allRings) EXPECT_EQ(ringFromRaw(rawValue(ring)), ring);
    for (Pull pull : allPulls) EXPECT_EQ(pullFromRaw(rawValue(pull)), pull);
    for (BusinessKind kind : allBusinessKinds) EXPECT_EQ(businessKindFromRaw(rawValue(kind)), kind);

    // The enumerator carries an underscore because friend is a C++ keyword; the stored word does
    // not.
    EXPECT_EQ(rawValue(Layer::friend_), "friend");
    EXPECT_EQ(layerFromRaw("friend"), Layer::friend_);
    // Parsing neither folds case nor trims, so "Family" and " inner" are unknown words and give
    // nullopt, not an error.
    EXPECT_EQ(layerFromRaw("Family"), std::nullopt);
    EXPECT_EQ(ringFromRaw(" inner"), std::nullopt);
    EXPECT_EQ(businessKindFromWord(std::nullopt), std::nullopt);
    EXPECT_EQ(businessKindFromWord("vendor"), BusinessKind::vendor);
    EXPECT_EQ(BusinessKindAsk::actionFromRaw("save"), BusinessKindAsk::Action::save);
    EXPECT_EQ(BusinessKindAsk::actionFromRaw("Save"), std::nullopt);
}

TEST(PlacementVocabulary, DisplayWordsAndConstants) {
    EXPECT_EQ(name(Pull::leanIn), "Lean Into");
    EXPECT_EQ(name(BusinessKind::prospect), "Prospect / Customer");
    EXPECT_EQ(filterName(Ring::inner), "Inner");
    EXPECT_EQ(filterName(Ring::second), "2nd");
    EXPECT_FALSE(pullApplies(Layer::providers));
    EXPECT_TRUE(pullApplies(Layer::business));

    // Running budgets give the positional ring cut-offs.
    int sum = 0;
    // Each entry is the sum so far, so the cuts 5, 20, 70 and 220 stand for budgets of 5, 15, 50
    // and 150. The outer ring is left out of the sum and checked by itself.
    std::vector<int> cuts;
    for (Ring ring : {Ring::inner, Ring::second, Ring::third, Ring::fourth})
        cuts.push_back(sum += budget(ring));
    EXPECT_EQ(cuts, (std::vector<int>{5, 20, 70, 220}));
    EXPECT_EQ(budget(Ring::outer), 500);

    for (Pull pull : allPulls) EXPECT_EQ(nextInCycle(nextInCycle(nextInCycle(pull))), pull);
    // Three steps returning to the start would also hold if nothing moved. Fixing this one step
    // leaves a single possible cycle: leanIn, hold, letDrift, leanIn.
    EXPECT_EQ(nextInCycle(Pull::leanIn), Pull::hold);
    EXPECT_EQ(pullPickerOrder, (std::array<Pull, 3>{Pull::leanIn, Pull::hold, Pull::letDrift}));

    const auto& grid = BusinessKindAsk::grid();
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(grid[1], (std::vector<BusinessKind>{BusinessKind::prospect, BusinessKind::investor}));
    // Counting the cells makes the test fail when a business kind is added but given no place in
    // the grid.
    std::size_t kinds = 0;
    for (const auto& row : grid) kinds += row.size();
    EXPECT_EQ(kinds, allBusinessKinds.size());
    EXPECT_EQ(BusinessKindAsk::foot,
              (std::array{BusinessKindAsk::Action::skip, BusinessKindAsk::Action::save}));
    EXPECT_TRUE(BusinessKindAsk::isPrimary(BusinessKindAsk::Action::save));
    EXPECT_EQ(BusinessKindAsk::words(BusinessKindAsk::Action::skip), "Skip");
    EXPECT_FALSE(BusinessKindAsk::topDone);
}

TEST(Placement, CreationKeepsTheInvariants) {
    // The constructor discards the pull without an error; the same arguments with the family layer
    // keep it.
    EXPECT_EQ(Placement("a", Layer::providers, Ring::outer, Pull::leanIn).pull(), std::nullopt);
    EXPECT_EQ(Placement("a", Layer::family, Ring::outer, Pull::leanIn).pull(), Pull::leanIn);

    Placement family("a", Layer::family, Ring::inner, std::nullopt, BusinessKind::boss);
    EXPECT_EQ(family.businessKind(), std::nullopt);
    // The type line has two parts here because the boss kind was dropped; a business placement
    // gains a third part when its kind is set.
    EXPECT_EQ(family.typeLine(), "Family \u00B7 Inner");

    Placement business("b", Layer::business, Ring::inner, std::nullopt, BusinessKind::investor);
    EXPECT_EQ(business.typeLine(), "Business \u00B7 Inner \u00B7 Investor / Board");
    EXPECT_EQ(Placement("c", Layer::business, Ring::outer).typeLine(), "Business \u00B7 Outer");
}

TEST(Placement, AssignmentFollowsTheBusinessRuleButNotThePullRule) {
    Placement friendPlacement("a", Layer::friend_, Ring::third);
    // Setting a kind outside the business layer is ignored quietly: nothing is thrown and the
    // value stays empty.
    friendPlacement.setBusinessKind(BusinessKind::investor);
    EXPECT_EQ(friendPlacement.businessKind(), std::nullopt);

    Placement business("b", Layer::business, Ring::third);
    business.setBusinessKind(BusinessKind::investor);
    EXPECT_EQ(business.businessKind(), BusinessKind::investor);
    business.setBusinessKind(std::nullopt);
    EXPECT_EQ(business.businessKind(), std::nullopt);

    Placement providers("c", Layer::providers, Ring::fourth);
    // The setter stores the pull as given, so code reading a placement cannot assume that
    // providers has none.
    providers.setPull(Pull::hold);
    EXPECT_EQ(providers.pull(), Pull::hold);
}

TEST(Placement, EqualityAndHashCoverEveryField) {
    Placement a("p", Layer::family, Ring::second);
    Placement b("p", Layer::family, Ring::second, Pull::hold);
    EXPECT_NE(a, b);
    b.setPull(std::nullopt);
    EXPECT_EQ(a, b);
    // a and b are equal by now and must hash alike to collapse into one element. The third value
    // still has its pull, which makes two.
    std::unordered_set<Placement> set{a, b, Placement("p", Layer::family, Ring::second, Pull::hold)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Placement, EncodesToGoldenBytesAndBack) {
    // This placement sets both optional fields and the next one sets neither, so the two fixtures
    // cover the present and the absent form.
    Placement full("p-1", Layer::business, Ring::inner, Pull::leanIn, BusinessKind::investor);
    EXPECT_EQ(json::encode(full), golden("placement.json"));
    EXPECT_EQ(json::decode(golden("placement.json")).get<Placement>(), full);

    Placement minimal("p-2", Layer::family, Ring::second);
    EXPECT_EQ(json::encode(minimal), golden("placement_minimal.json"));
    EXPECT_EQ(json::decode(golden("placement_minimal.json")).get<Placement>(), minimal);
}

TEST(Placement, DecodingTakesValuesAsTheyStand) {
    // Neither creation rule runs again: a stored providers pull and family kind survive.
    auto decoded = json::decode(R"({"personID":"x","layer":"providers","ring":"outer","pull":"hold",)"
                                R"("businessKind":"boss","extra":1})")
                       .get<Placement>();
    // Reaching this point also shows that the unknown "extra" key is ignored.
    EXPECT_EQ(decoded.pull(), Pull::hold);
    EXPECT_EQ(decoded.businessKind(), BusinessKind::boss);
}

TEST(Placement, DecodingFailsOnMissingOrUnknownValues) {
    // The first three texts each lack one required key. The others hold a word in the wrong case,
    // an unknown pull and a number for the kind, so an optional field may be absent but not
    // malformed.
    for (const char* text : {
             R"({"layer":"family","ring":"inner"})",
             R"({"personID":"x","ring":"inner"})",
             R"({"personID":"x","layer":"family"})",
             R"({"personID":"x","layer":"Family","ring":"inner"})",
             R"({"personID":"x","layer":"family","ring":"inner","pull":"push"})",
             R"({"personID":"x","layer":"family","ring":"inner","businessKind":7})",
         }) {
        EXPECT_THROW(json::decode(text).get<Placement>(), json::JsonError) << text;
    }
}

TEST(Placement, BusinessKindUnsupportedIsOneValue) {
    // Two separately made errors compare equal, so one can be matched by value.
    EXPECT_EQ(BusinessKindUnsupported(), BusinessKindUnsupported());
    EXPECT_STREQ(BusinessKindUnsupported().what(), "business kind unsupported");
}

}  // namespace placement_test
}  // namespace plimsy
