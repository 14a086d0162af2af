// The phone's cards as the LinkedIn page finds them, the place action, the LinkedIn-only
// placer's edits, the tag split and adding one tag to many phone people.
#include <gtest/gtest.h>

#include "placing_support.h"
#include "signals/linkedin-page/linkedin_mac_cards.h"
#include "signals/linkedin-page/linkedin_placing_tags.h"

namespace plimsy {
namespace linkedin_mac_cards_test {

using placing_support::placingRow;

// Fills in only the fields these tests read, directly on a default row; name, company and the rest
// stay at their defaults.
LinkedInListRow linkedInRow(const std::string& url, LinkedInMatch match, std::vector<std::string> keys = {},
                            bool phoneHoldsNoOne = false) {
    LinkedInListRow row;
    row.record.row.profileURL = url;
    row.record.row.match = std::move(match);
    row.record.matchKeys = std::move(keys);
    row.record.phoneHoldsNoOne = phoneHoldsNoOne;
    return row;
}

TEST(LinkedInMacCards, OwnKeysDecideBeforeSharedOnes) {
    const LinkedInMacCards cards({{"a", "shared", "a"}, {"b", "shared"}, {"c"}, {}});
    EXPECT_TRUE(cards.isShared("shared"));
    EXPECT_FALSE(cards.isShared("a"));  // repeated within one card
    // Cards 0 and 1 both hold the key shared, so it can't tell them apart. The key b belongs to
    // card 1 alone and decides, although it comes second in the list.
    EXPECT_EQ(cards.card({"shared", "b"}), 1u);
    // With no key of its own to go by, the first card holding the shared key is taken.
    EXPECT_EQ(cards.card({"shared"}), 0u);
    EXPECT_EQ(cards.card({}), std::nullopt);
    EXPECT_EQ(cards.card({"zzz"}), std::nullopt);
    // Each key list is resolved to a card in turn: c gives 2, a gives the excluded card 0, zzz
    // gives none, the second c is a repeat and b gives 1. The result keeps the order of the input,
    // not of the cards.
    EXPECT_EQ(cards.others({{"c"}, {"a"}, {"zzz"}, {"c"}, {"b"}}, 0u), (std::vector<std::size_t>{2, 1}));
    EXPECT_TRUE(LinkedInMacCards({{"x"}, {"x"}}).isShared("x"));
}

TEST(LinkedInMacCards, PlaceActionRouteAndPhonePlaces) {
    using Kind = LinkedInAddTypeRoute::Kind;
    const auto likely = linkedInRow("u1", LinkedInMatch::likely("p"), {"k1"});
    const auto confirmed = linkedInRow("u2", LinkedInMatch::confirmed("p"), {"k2"});
    // The flag matters for a confirmed row, turning place into addType. It has no effect once the
    // match is rejected or the phone holds no one, where the answer stays place even with true.
    EXPECT_EQ(LinkedInPlaceAction::first(likely, false), LinkedInActionItem::addType);
    EXPECT_EQ(LinkedInPlaceAction::first(confirmed, false), LinkedInActionItem::place);
    EXPECT_EQ(LinkedInPlaceAction::first(confirmed, true), LinkedInActionItem::addType);
    EXPECT_EQ(LinkedInPlaceAction::first(linkedInRow("u3", LinkedInMatch::rejected("p")), true),
              LinkedInActionItem::place);
    EXPECT_EQ(LinkedInPlaceAction::first(linkedInRow("u4", LinkedInMatch::confirmed("p"), {"k"}, true), true),
              LinkedInActionItem::place);

    const std::vector<MacPersonRow> people = {placingRow("k0", "Zed"), placingRow("k2", "Ann"),
                                              placingRow("k2b", "Bo")};
    // A likely match is sent to be placed on the phone without its key k1 being among the people.
    // A confirmed one must be found there by key: nobody gives notFoundHere, while k2 leads to the
    // type picker for that person.
    EXPECT_EQ(LinkedInAddTypeRoute::decide(likely, people).kind, Kind::placeOnPhone);
    EXPECT_EQ(
        LinkedInAddTypeRoute::decide(linkedInRow("u", LinkedInMatch::confirmed("p"), {"nobody"}), people)
            .kind,
        Kind::notFoundHere);
    const auto route = LinkedInAddTypeRoute::decide(confirmed, people);
    EXPECT_EQ(route.kind, Kind::pickType);
    EXPECT_EQ(route.person, "k2");

    // The family line has no ring, so it can't become a LinkedIn place.
    const std::vector<MacLine> lines = {MacLine(Layer::friend_, Ring::third, Pull::hold),
                                        MacLine(Layer::family)};
    // The lookup returns both lines for any keys, so what is missing from the result was dropped
    // by map itself: the likely row, because its match isn't confirmed, and the family line. The
    // result is keyed by profile URL.
    auto places =
        LinkedInPhonePlaces::map({likely, confirmed}, [&](const std::vector<std::string>&) { return lines; });
    ASSERT_EQ(places.size(), 1u);
    ASSERT_EQ(places["u2"].size(), 1u);
    EXPECT_EQ(places["u2"][0].layer, Layer::friend_);
}

TEST(LinkedInMacCards, PlacerEdits) {
    EXPECT_EQ(LinkedInPlaceEdit::missing({}).size(), 6u);
    // A new place in the providers layer starts without a pull, while one in the friend layer gets
    // hold.
    const auto providers = LinkedInPlaceEdit::setting(Layer::providers, Ring::outer, {});
    ASSERT_EQ(providers.size(), 1u);
    EXPECT_FALSE(providers[0].pull);
    const auto friendPlace = LinkedInPlaceEdit::setting(Layer::friend_, Ring::second, {});
    EXPECT_EQ(friendPlace[0].pull, Pull::hold);
    const std::vector<LinkedInPlace> business = {
        LinkedInPlace(Layer::business, Ring::third, Pull::letDrift, BusinessKind::peer)};
    // Changing the ring of a layer that already has a place edits that place, so its pull and
    // business kind survive the move.
    const auto moved = LinkedInPlaceEdit::setting(Layer::business, Ring::inner, business);
    EXPECT_EQ(moved[0].ring, Ring::inner);
    EXPECT_EQ(moved[0].pull, Pull::letDrift);
    EXPECT_EQ(moved[0].businessKind(), BusinessKind::peer);
    EXPECT_EQ(LinkedInPlaceEdit::settingKind(std::nullopt, business)[0].kindWord, std::nullopt);
    EXPECT_TRUE(LinkedInPlaceEdit::removing(Layer::business, business).empty());
    // Setting family adds to the business place and doesn't replace it. Two of the six layers are
    // then taken, which leaves four missing.
    const auto all =
        LinkedInPlaceEdit::missing(LinkedInPlaceEdit::setting(Layer::family, Ring::inner, moved));
    EXPECT_EQ(all.size(), 4u);
}

TEST(LinkedInMacCards, TagSplit) {
    using Card = LinkedInTagSplit::Card;
    const std::vector<Card> cards = {{"p1", {"k1"}, MacTagReach::takes},
                                     {"p2", {"k2"}, MacTagReach::notPlaced},
                                     {"p3", {"k3"}, MacTagReach::notOnIPhone}};
    // Rejected and unmatched rows are tagged on LinkedIn, by URL, and the two rows named r count
    // once. Confirmed rows go to their phone card, so c1 and c1b together give p1 once. The likely
    // row is only counted as not confirmed, even though its key fits a card.
    const std::vector<LinkedInListRow> rows = {linkedInRow("r", LinkedInMatch::rejected("x")),
                                               linkedInRow("r", LinkedInMatch::none()),
                                               linkedInRow("l", LinkedInMatch::likely("x"), {"k1"}),
                                               linkedInRow("c1", LinkedInMatch::confirmed("x"), {"k1"}),
                                               linkedInRow("c1b", LinkedInMatch::confirmed("x"), {"k1"}),
                                               linkedInRow("c2", LinkedInMatch::confirmed("x"), {"k2"}),
                                               linkedInRow("c3", LinkedInMatch::confirmed("x"), {"k3"}),
                                               linkedInRow("c4", LinkedInMatch::confirmed("x"), {"k9"})};
    const auto taking = LinkedInTagSplit::split(rows, cards, true);
    EXPECT_EQ(taking.linkedIn, (std::vector<std::string>{"r"}));
    EXPECT_EQ(taking.people, (std::vector<std::string>{"p1"}));
    EXPECT_EQ(taking.notConfirmed, 1);
    EXPECT_EQ(taking.notPlaced, 1);
    EXPECT_EQ(taking.notOnIPhone, 1);
    EXPECT_EQ(taking.linkedInOnly, 1);  // the confirmed row without a card
    // One LinkedIn row and one phone person, so duplicates don't raise the total.
    EXPECT_EQ(taking.tagged(), 2);
    EXPECT_EQ(LinkedInTagSplit::split(rows, cards, false).linkedInOnly, 3);
}

TEST(LinkedInMacCards, AddTagToManyPhonePeople) {
    using namespace placing_support;
    const MacLine placed{Layer::friend_, Ring::third};
    MacPersonRow onPhone = placingRow("c", "Cy");
    onPhone.onIPhone = true;
    // Ann already has the tag in capitals, to show that tags are compared without regard to case.
    std::vector<MacPersonRow> rows = {placingRow("a", "Ann", {placed}, {"GOLF"}),
                                      placingRow("b", "Bo", {placed}), onPhone, placingRow("d", "Di")};
    MacPlacing placing(rows, std::make_shared<FailingPreviewSink>(rows), &placingClock);
    placing.setLabelSink(std::make_shared<FailingPreviewLabelSink>(true));
    // A blank tag is accepted as nothing to do: the call returns true and shows no toast.
    EXPECT_TRUE(LinkedInPlacingTags::addTag(placing, "   ", {"a", "b"}));
    EXPECT_FALSE(placing.toast());
    // The tag is trimmed first. Ann keeps her GOLF and gets no second tag, Di is neither placed
    // nor on the phone and is skipped, and the unknown key zz is ignored without failing the call.
    EXPECT_TRUE(LinkedInPlacingTags::addTag(placing, " golf ", {"a", "b", "c", "d", "zz"}));
    EXPECT_EQ(placing.row("a")->tags, (std::vector<std::string>{"GOLF"}));
    EXPECT_EQ(placing.row("b")->tags, (std::vector<std::string>{"golf"}));
    EXPECT_EQ(placing.row("c")->tags,
              (std::vector<std::string>{"golf"}));  // unplaced, on the phone, sink edits unplaced
    EXPECT_TRUE(placing.row("d")->tags.empty());
    ASSERT_TRUE(placing.toast());
    // The toast counts the people who changed, Bo and Cy, not the five keys passed in.
    EXPECT_EQ(placing.toast()->text, "2 people \u00b7 tagged golf");

    // With a sink that can't write labels, the call reports false even though b is a placed person
    // who could take a tag before.
    placing.setLabelSink(std::make_shared<MacReadOnlyLabelSink>(MacPlacingAvailability::notPaired));
    EXPECT_FALSE(LinkedInPlacingTags::addTag(placing, "chess", {"b"}));
}

}  // namespace linkedin_mac_cards_test
}  // namespace plimsy
