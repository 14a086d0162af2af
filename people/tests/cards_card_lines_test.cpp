#include "people/cards/card_lines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/repository/card_choices.h"
#include "people/repository/placed_tally.h"

namespace plimsy {
namespace cards_card_lines_test {

TEST(CardLineIDs, PhoneAndEmail) {
    // Digits win over letters: "+1 (415) 555-0100" becomes its eleven digits, while text without a
    // digit is kept whole in lower case. For e-mail, outer spaces go but a trailing newline stays
    // part of the id.
    const std::vector<std::pair<std::string, std::string>> cases{
        {CardLineID::phone("+1 (415) 555-0100"), "phone:14155550100"},
        {CardLineID::phone("Ask Ann"), "phone:ask ann"},
        {CardLineID::phone("\xD9\xA1\xD9\xA2 x"),
         "phone:\xD9\xA1\xD9\xA2"},  // Arabic-Indic digits kept as written
        {CardLineID::email("  Ann@Pier.COM "), "email:ann@pier.com"},
        {CardLineID::email("ann@pier.com\n"), "email:ann@pier.com\n"},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST(CardLinePrefsRules, ShowShareAndTheLockedName) {
    CardLinePrefs prefs;
    EXPECT_TRUE(prefs.isEmpty());
    prefs.setShown("photo", false);
    // The second argument is the fallback for a line with no stored choice. Hiding stores a no for
    // sharing, so the fallback of true is not used.
    EXPECT_FALSE(prefs.isShared("photo", true));
    prefs.setShown("photo", true);
    EXPECT_TRUE(prefs.isShown("photo"));
    EXPECT_FALSE(prefs.isShared("photo", true)) << "the explicit no stays";
    prefs.setShared("photo", true);
    EXPECT_TRUE(prefs.isShared("photo", false));

    prefs.setShown("title", false);
    prefs.setShared("title", true);
    EXPECT_TRUE(prefs.isShown("title")) << "sharing a hidden line shows it";

    // The locked name ignores all three calls. For other lines shareNone sets a general answer
    // that outranks the fallback, as "birthday" shows.
    prefs.setShown("name", false);
    prefs.setShared("name", false);
    prefs.shareNone();
    EXPECT_TRUE(prefs.isShown("name"));
    EXPECT_TRUE(prefs.isShared("name", false));
    EXPECT_FALSE(prefs.isShared("birthday", true));
    prefs.selectAll();
    EXPECT_TRUE(prefs.isShared("birthday", false));
    EXPECT_TRUE(CardLinePrefs::isLocked("name"));
    EXPECT_FALSE(CardLinePrefs::isLocked("photo"));

    CardLinePrefs hidden{{"name", "photo"}, {}, std::nullopt};
    EXPECT_EQ(hidden.hiddenCount({"name", "photo", "photo", "title"}), 2);
    EXPECT_EQ(hidden.isShared("title", true), true);
}

TEST(CardLineSearchFilters, HiddenLinesStayOut) {
    const std::vector<std::string> addresses{" Ann@Pier.com", "bo@x.com"};
    // Matching goes by id but the result keeps the text as given, here with its leading space.
    EXPECT_EQ(CardLineSearch::emails(addresses, {}), addresses);
    EXPECT_EQ(CardLineSearch::emails(addresses, {"email:ann@pier.com"}),
              std::vector<std::string>{"bo@x.com"});
    EXPECT_EQ(CardLineSearch::emails(addresses, {"company"}), addresses);
    EXPECT_EQ(CardLineSearch::company("Pier", {"company"}), "");
    EXPECT_EQ(CardLineSearch::company("Pier", {"title"}), "Pier");
}

TEST(CardLineJson, PrefsAndTally) {
    CardLinePrefs rest;
    rest.shareRest = false;
    EXPECT_EQ(nlohmann::json(rest).dump(), R"({"hidden":[],"share":{},"shareRest":false})");
    const CardLinePrefs full{{"photo"}, {{"email:a@b.com", true}, {"photo", false}}, std::nullopt};
    EXPECT_EQ(nlohmann::json(full).get<CardLinePrefs>(), full);
    EXPECT_THROW(nlohmann::json::parse(R"({"share":{}})").get<CardLinePrefs>(), json::JsonError);

    // The values are total 12 and since 3; nlohmann::json sorts object keys, so "since" is written
    // first.
    const PlacedTally tally{12, 3};
    EXPECT_EQ(nlohmann::json(tally).dump(), R"({"since":3,"total":12})");
    EXPECT_EQ(nlohmann::json(tally).get<PlacedTally>(), tally);
    EXPECT_THROW(nlohmann::json::parse(R"({"total":1})").get<PlacedTally>(), json::JsonError);
}

}  // namespace cards_card_lines_test
}  // namespace plimsy
