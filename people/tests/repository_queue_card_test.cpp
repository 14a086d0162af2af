/*
 * Checks queue cards: the thin flags, the rule that drops a pull from some suggestions, equality
 * and JSON. One helper builds a richly filled card that both tests share, and default-built cards
 * stand beside it to show what is written when the optional parts are unset.
 */
#include "people/repository/queue_card.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"

namespace plimsy {
namespace repository_queue_card_test {

QueueCard fullCard() {
    QueueCard card;
    card.id = "p1";
    card.displayName = "Ada Lovelace";
    card.organization = "Analytical Engines";
    card.areaCode = "415";
    card.hasPhoto = true;
    // The two flags combine to the number 5, which the Json test expects in the output.
    card.thinFlags = ThinFlags::noLastName | ThinFlags::noPhone;
    card.evidence = {"12 messages, last 3 days ago"};
    card.moreContext.givenName = "Ada";
    card.moreContext.emailDomain = "example.com";
    card.moreContext.emailDomainKind = EmailDomainKind::work;
    card.moreContext.inContactsSince = Date::since1970(1600000000);
    card.moreContext.alsoPlacedOn = {Layer::family, Layer::business};
    card.suggestions = {
        Suggestion::make(Layer::friend_, Ring::second, Pull::hold, "texts both ways",
                         SuggestionConfidence::guess),
        Suggestion::make(Layer::providers, Ring::outer, Pull::leanIn, "a shop", SuggestionConfidence::rule)};
    card.rank = 4;
    card.contactIdentifier = "ABC";
    return card;
}

TEST(QueueCardTest, ThinFlagsAndSuggestions) {
    QueueCard card;
    EXPECT_FALSE(card.isThin());
    // Any non-zero value makes a card thin, so a value built straight from a number counts as
    // well.
    card.thinFlags = ThinFlags{8};
    EXPECT_TRUE(card.isThin());
    QueueCard full = fullCard();
    // The helper passed leanIn for this providers suggestion, but make() drops the pull on that
    // layer. The business suggestion below keeps its own.
    EXPECT_EQ(full.suggestions[1].pull, std::nullopt);
    EXPECT_EQ(
        Suggestion::make(Layer::business, Ring::outer, Pull::leanIn, "r", SuggestionConfidence::rule).pull,
        Pull::leanIn);
    // Suggestions are compared in order, so the same two in reverse make a different card.
    QueueCard swapped = full;
    std::swap(swapped.suggestions[0], swapped.suggestions[1]);
    EXPECT_FALSE(swapped == full);
    EXPECT_EQ(emailDomainKindFromRaw("Work"), std::nullopt);
}

TEST(QueueCardTest, Json) {
    QueueCard full = fullCard();
    json::Json written = full;
    EXPECT_EQ(written["thinFlags"], 5);
    EXPECT_FALSE(written["suggestions"][1].contains("pull"));
    EXPECT_EQ(written.get<QueueCard>(), full);
    // 13 is 5 + 8. The reader keeps the extra bit instead of masking or refusing it, so the number
    // comes back unchanged.
    written["thinFlags"] = 13;
    EXPECT_EQ(written.get<QueueCard>().thinFlags.rawValue, 13);

    MoreContext bare;
    // Only the two non-optional fields are written, and the keys come out in alphabetical order.
    EXPECT_EQ(json::encode(bare), R"({"alsoPlacedOn":[],"hasPhoto":false})");
    QueueCard plain;
    plain.id = "p2";
    json::Json plainJson = plain;
    EXPECT_FALSE(plainJson.contains("organization"));
    EXPECT_EQ(plainJson.get<QueueCard>(), plain);
    // rank must be present even though a default-built card already has a value for it.
    plainJson.erase("rank");
    EXPECT_THROW(plainJson.get<QueueCard>(), json::JsonError);
    json::Json badKind = full;
    // A bad value in the nested object fails the whole card.
    badKind["moreContext"]["emailDomainKind"] = "school";
    EXPECT_THROW(badKind.get<QueueCard>(), json::JsonError);
}

}  // namespace repository_queue_card_test
}  // namespace plimsy
