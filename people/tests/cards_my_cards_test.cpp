/*
 * Covers the user's own cards: MyCard::list builds them from excluded entries plus the stored
 * MyCardsMeta, and MyCard::shareable narrows that list to what can be offered. The meta holds
 * labels, the default id and the unavailable ids, and its setters keep the last two in step. The
 * JSON tests fix which keys must be present.
 */
#include "people/cards/my_cards.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people/base/json.h"

namespace plimsy {
namespace cards_my_cards_test {

using Ids = std::vector<std::string>;

// The default reason is one that MyCard::list keeps; the bot and carrier entries below drop out.
ExcludedEntry myCardsEntry(const char* id, ExclusionReason reason = ExclusionReason::selfHandle) {
    return ExcludedEntry{id, std::string("Name ") + id, reason, "ME-01", std::nullopt};
}

Ids myCardsIds(const std::vector<MyCard>& cards) {
    Ids ids;
    for (const auto& card : cards) ids.push_back(card.id);
    return ids;
}

TEST(MyCardsList, LabelsDefaultsAndAvailability) {
    const std::vector<ExcludedEntry> excluded{myCardsEntry("a"), myCardsEntry("bot", ExclusionReason::bot),
                                              myCardsEntry("b"), myCardsEntry("c")};
    MyCardsMeta meta;
    auto cards = MyCard::list(excluded, meta);
    ASSERT_EQ(myCardsIds(cards), (Ids{"a", "b", "c"}));
    // Without a stored label the position decides: the first card is personal and the later ones
    // business.
    EXPECT_EQ(cards[0].label, MyCardLabel::personal);
    EXPECT_EQ(cards[1].label, MyCardLabel::business);
    EXPECT_EQ(cards[2].label, MyCardLabel::business);
    EXPECT_TRUE(cards[0].isDefault);
    EXPECT_EQ(cards[1].displayName, "Name b");

    meta.labels["b"] = MyCardLabel{MyCardLabel::Kind::custom, "Band"};
    meta.defaultID = "a";
    meta.unavailable = Ids{"a"};
    cards = MyCard::list(excluded, meta);
    EXPECT_EQ(cards[1].label.name, "Band");
    EXPECT_EQ(cards[2].label, MyCardLabel::business);
    EXPECT_FALSE(cards[0].isAvailable);
    EXPECT_FALSE(cards[0].isDefault) << "an unavailable default gives way to the first available card";
    EXPECT_TRUE(cards[1].isDefault);
    meta.defaultID = "c";
    // With "a" unavailable, the default "c" moves ahead of "b" although the list has them the
    // other way round.
    EXPECT_EQ(myCardsIds(MyCard::shareable(MyCard::list(excluded, meta))), (Ids{"c", "b"}));
    // An unknown default id is handled like an unavailable one: "a" is out, so "b" at index 1
    // takes over.
    meta.defaultID = "gone";
    EXPECT_TRUE(MyCard::list(excluded, meta)[1].isDefault);

    meta.unavailable = Ids{"a", "b", "c"};
    cards = MyCard::list(excluded, meta);
    EXPECT_EQ(cards.size(), 3u);
    for (const auto& card : cards) EXPECT_FALSE(card.isDefault);
    EXPECT_TRUE(MyCard::shareable(cards).empty());
    EXPECT_TRUE(MyCard::list({myCardsEntry("x", ExclusionReason::carrier)}, {}).empty());
}

TEST(MyCardsMetaChoices, SetAvailableAndDefault) {
    const Ids cards{"a", "b", "c"};
    MyCardsMeta meta;
    EXPECT_TRUE(meta.isAvailable("anything"));

    // Ids outside the given cards are stored too, and the result reads c, old, zz although "zz"
    // was set first. The unset default becomes "a", the first card still available.
    meta.setAvailable("zz", false, cards);
    meta.setAvailable("c", false, cards);
    meta.setAvailable("old", false, cards);
    EXPECT_EQ(meta.unavailable, (Ids{"c", "old", "zz"}));
    EXPECT_EQ(meta.defaultID, "a");

    meta.setAvailable("a", false, cards);
    EXPECT_EQ(meta.unavailable, (Ids{"a", "c", "old", "zz"}));
    EXPECT_EQ(meta.defaultID, "b") << "the default moves to the first available card";
    meta.setAvailable("a", true, cards);
    EXPECT_EQ(meta.defaultID, "b") << "making a card available keeps a valid default";
    EXPECT_FALSE(meta.isAvailable("c"));

    // Choosing a default also makes that card available again, so "c" leaves the unavailable ids.
    meta.setDefault("c", cards);
    EXPECT_TRUE(meta.isAvailable("c"));
    EXPECT_EQ(meta.defaultID, "c");
    // An id that is not among the cards is accepted as the default without a check.
    meta.setDefault("elsewhere", cards);
    EXPECT_EQ(meta.defaultID, "elsewhere");

    // When the sole card becomes unavailable there is no candidate left, so the default stays
    // unset.
    MyCardsMeta none;
    none.setAvailable("a", false, {"a"});
    EXPECT_FALSE(none.defaultID);
    EXPECT_EQ(none.unavailable, Ids{"a"});
}

TEST(MyCardsMetaJson, RoundTripsAndRequiredKeys) {
    MyCardsMeta meta;
    meta.labels = {{"a", MyCardLabel::personal}, {"b", MyCardLabel{MyCardLabel::Kind::custom, "Band"}}};
    meta.defaultID = "b";
    meta.unavailable = Ids{"a"};
    meta.shareChosen = true;
    EXPECT_EQ(nlohmann::json(meta).get<MyCardsMeta>(), meta);
    EXPECT_EQ(nlohmann::json(meta)["labels"]["b"], (nlohmann::json{{"kind", "custom"}, {"name", "Band"}}));

    // "labels" is the one key required here; unset choices are left out on writing and read back
    // as defaults.
    const auto bare = nlohmann::json::parse(R"({"labels":{}})").get<MyCardsMeta>();
    EXPECT_EQ(bare, MyCardsMeta{});
    EXPECT_EQ(nlohmann::json(MyCardsMeta{}).dump(), R"({"labels":{}})");

    // In turn: no "labels" key, an unknown kind, and a label without its name.
    for (const char* bad : {R"({"defaultID":"a"})", R"({"labels":{"a":{"kind":"work","name":""}}})",
                            R"({"labels":{"a":{"kind":"personal"}}})"}) {
        EXPECT_THROW(nlohmann::json::parse(bad).get<MyCardsMeta>(), json::JsonError) << bad;
    }
}

}  // namespace cards_my_cards_test
}  // namespace plimsy
