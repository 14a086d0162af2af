// The shared LinkedIn rules: places and their digests, saved-line checks and merges, tags,
// reasons and their homes, the match move, and the presence filter.
#include <gtest/gtest.h>

#include "people/linkedin/linkedin_match_move.h"
#include "people/linkedin/linkedin_places.h"
#include "people/linkedin/linkedin_presence.h"
#include "people/linkedin/linkedin_reasons.h"
#include "people/linkedin/linkedin_row.h"
#include "people/linkedin/linkedin_saved_lines.h"
#include "people/linkedin/linkedin_tags.h"

namespace plimsy {
namespace linkedin_rules_test {

// Exercises the LinkedIn rules that work on values alone, without a store: places, saved lines,
// tags, reasons, the match move and the presence filter. Texts are compared in a folded form that
// ignores case and extra spaces, and where spellings differ the rule picks one of them, which is
// what many expectations pin down. The later tests build on the earlier rules, as a match move
// carries tags and reasons that have been cleaned and compared this way. Times are set relative to
// this one, because several rules turn on which side is newer or on a tie.
const Date kNow = Date::since1970(1'700'000'000);

// Sets the fields one by one because the full constructor drops a pull or kind word that does not
// fit the Type, and the cleaning tests need such places to exist.
LinkedInPlace place(Layer layer, Ring ring, std::optional<Pull> pull = std::nullopt,
                    std::optional<std::string> word = std::nullopt) {
    LinkedInPlace out;
    out.layer = layer;
    out.ring = ring;
    out.pull = pull;
    out.kindWord = std::move(word);
    return out;
}

// Fills the address and match, the two fields these rules select and order rows by; name, tags and
// reason are added where a test needs them.
LinkedInRow row(const std::string& url, LinkedInMatch match = LinkedInMatch::none()) {
    LinkedInRow out;
    out.profileURL = url;
    out.match = std::move(match);
    return out;
}

TEST(LinkedInPlacesRule, CleanAndDigest) {
    struct Case {
        const char* name;
        std::vector<LinkedInPlace> places;
        std::string digest;
    };
    // A place becomes "Type,ring,pull,kind" with "-" for a missing part, and places are joined by
    // ";" in Type order, not in the order given. When a Type occurs twice the last place replaces
    // the first entirely, so the leanIn of the first friend is not carried over. Commas and
    // semicolons in a word are not escaped, so the digest is for comparing and cannot be split
    // back into places.
    const Case cases[] = {
        {"empty", {}, ""},
        {"Type order",
         {place(Layer::business, Ring::outer), place(Layer::family, Ring::inner)},
         "family,inner,-,-;business,outer,-,-"},
        {"the last of a Type wins whole",
         {place(Layer::friend_, Ring::inner, Pull::leanIn), place(Layer::friend_, Ring::outer)},
         "friend,outer,-,-"},
        {"providers lose the pull",
         {place(Layer::providers, Ring::outer, Pull::hold)},
         "providers,outer,-,-"},
        {"a kind word only on business",
         {place(Layer::social, Ring::third, std::nullopt, "boss")},
         "social,third,-,-"},
        {"an empty kind word goes",
         {place(Layer::business, Ring::third, Pull::hold, "")},
         "business,third,hold,-"},
        {"an unknown word stays, unescaped",
         {place(Layer::business, Ring::inner, Pull::hold, "x,y;z")},
         "business,inner,hold,x,y;z"},
        {"the example",
         {place(Layer::business, Ring::third, Pull::hold, "peer"), place(Layer::friend_, Ring::inner)},
         "friend,inner,-,-;business,third,hold,peer"},
    };
    // The places go in uncleaned, which shows that digest cleans them itself and callers need not
    // do it first.
    for (const Case& c : cases) EXPECT_EQ(LinkedInPlaces::digest(c.places), c.digest) << c.name;
    EXPECT_TRUE(LinkedInPlaces::clean({}).empty());
}

TEST(LinkedInPlacesRule, PlaceWordsKindsAndPlacements) {
    // The constructor keeps a kind just for business and gives providers no pull, whatever is
    // passed in.
    EXPECT_FALSE(LinkedInPlace(Layer::social, Ring::inner, Pull::hold, BusinessKind::boss).kindWord);
    EXPECT_FALSE(LinkedInPlace(Layer::providers, Ring::inner, Pull::hold, std::nullopt).pull);
    LinkedInPlace social = place(Layer::social, Ring::second, std::nullopt, "boss");
    EXPECT_EQ(social.typeLine(), "Social \u00B7 Second \u00B7 Boss");  // the word alone decides
    // The line shows the word on a social place, but a placement takes a business kind for
    // business alone.
    EXPECT_FALSE(social.placement("p").businessKind());
    // A word that names no known kind is kept in the place, yet it yields no kind and is left out
    // of the line.
    LinkedInPlace unknown = place(Layer::business, Ring::inner, Pull::hold, "mentor");
    EXPECT_FALSE(unknown.businessKind());
    EXPECT_EQ(unknown.typeLine(), "Business \u00B7 Inner");

    LinkedInPlace friendPlace = place(Layer::friend_, Ring::third);
    // Setting a kind on another Type is ignored and leaves the word empty.
    friendPlace.setBusinessKind(BusinessKind::investor);
    EXPECT_FALSE(friendPlace.kindWord);
    LinkedInPlace business = place(Layer::business, Ring::inner);
    business.setBusinessKind(BusinessKind::investor);
    EXPECT_EQ(business.kindWord, "investor");
    EXPECT_EQ(business.typeLine(), "Business \u00B7 Inner \u00B7 Investor / Board");
    // Setting no kind clears the word that was there.
    business.setBusinessKind(std::nullopt);
    EXPECT_FALSE(business.kindWord);

    // A placement needs a pull, so a missing one becomes hold; providers are the exception and
    // stay without.
    EXPECT_EQ(friendPlace.placement("p").pull(), Pull::hold);
    EXPECT_FALSE(place(Layer::providers, Ring::outer).placement("p").pull());
}

TEST(LinkedInPlacesRule, MovingOntoACard) {
    const std::vector<LinkedInPlace> places{place(Layer::friend_, Ring::inner),
                                            place(Layer::business, Ring::second, Pull::leanIn, "peer")};
    // The card already has a friend placement, so the row's friend place is dropped even though
    // the ring differs. What comes back is the list of placements to add, not the card's full
    // list.
    std::vector<Placement> moved =
        LinkedInPlaceMove::moving(places, "p", {Placement("p", Layer::friend_, Ring::outer, Pull::hold)});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], Placement("p", Layer::business, Ring::second, Pull::leanIn, BusinessKind::peer));

    // Built back to front, so the order checked below has to come from the rule and not from the
    // input.
    std::vector<LinkedInPlace> everyType;
    for (auto it = allLayers.rbegin(); it != allLayers.rend(); ++it)
        everyType.push_back(place(*it, Ring::third));
    std::vector<Placement> all = LinkedInPlaceMove::moving(everyType, "p", {});
    ASSERT_EQ(all.size(), 6u);
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].layer(), allLayers[i]);

    // The row's kind fills a gap and nothing more: the card must have a business placement, and
    // that placement must have no kind yet.
    EXPECT_FALSE(LinkedInPlaceMove::kindFill(places, {}));
    EXPECT_FALSE(LinkedInPlaceMove::kindFill(
        places, {Placement("p", Layer::business, Ring::inner, Pull::hold, BusinessKind::boss)}));
    EXPECT_EQ(LinkedInPlaceMove::kindFill(places, {Placement("p", Layer::business, Ring::inner, Pull::hold)}),
              BusinessKind::peer);

    // A move needs a confirmed match and at least one place; a likely match is not enough, even
    // with places to move.
    LinkedInRow confirmed = row("u", LinkedInMatch::confirmed("p"));
    EXPECT_FALSE(LinkedInPlaceMove::person(confirmed));
    confirmed.places = places;
    EXPECT_EQ(LinkedInPlaceMove::person(confirmed), "p");
    LinkedInRow likely = confirmed;
    likely.match = LinkedInMatch::likely("p");
    EXPECT_FALSE(LinkedInPlaceMove::person(likely));
}

TEST(LinkedInSavedLinesRule, Problems) {
    // Names are held in lower case and without accents, so the words of a line are folded the same
    // way before the lookup: "Zoé" is found as "zoe".
    const std::set<std::string> names{"ada", "zoe", "jean-luc", "hope"};
    using Kind = LinkedInSavedLineProblem::Kind;
    struct Case {
        std::string text;
        std::int64_t slot;
        // Nothing here means the line may be saved. A problem carries the name as written in the
        // line, not in its folded form.
        std::optional<LinkedInSavedLineProblem> problem;
    };
    const std::string long280(280, 'a');
    // Slots run from 1 to 3, and the limit of 280 is counted after outer spaces and line breaks
    // are trimmed. A name counts when capitalised, so "ada" passes. "Hope" passes at the start of
    // a line although it is in the names, while "Ada2" in the same spot is caught. A digit or a
    // curly apostrophe ends a word, but a straight apostrophe and a hyphen belong to it: "Ada's"
    // is not "Ada", and "Jean-Luc" has to match whole.
    const Case cases[] = {
        {"Hello", 0, LinkedInSavedLineProblem{Kind::badSlot, {}}},
        {"Hello", 4, LinkedInSavedLineProblem{Kind::badSlot, {}}},
        {"", 2, std::nullopt},
        {" \n" + long280 + "\n ", 1, std::nullopt},
        {long280 + "a", 1, LinkedInSavedLineProblem{Kind::tooLong, {}}},
        {"Say hi to Ada soon", 1, LinkedInSavedLineProblem{Kind::holdsName, "Ada"}},
        {"say hi to ada soon", 1, std::nullopt},
        {"Hope you are well", 1, std::nullopt},
        {"Thanks, Zoé!", 1, LinkedInSavedLineProblem{Kind::holdsName, "Zoé"}},
        {"Ada2 and more", 1, LinkedInSavedLineProblem{Kind::holdsName, "Ada"}},
        {"Jean-Luc says hi", 1, LinkedInSavedLineProblem{Kind::holdsName, "Jean-Luc"}},
        {"Jean and Luc", 1, std::nullopt},
        {"Ada\u2019s idea", 1, LinkedInSavedLineProblem{Kind::holdsName, "Ada"}},
        {"Ada's idea", 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkedInSavedLines::problem(c.text, c.slot, names), c.problem) << c.text;

    // Leading spaces are passed over, a first name of one letter is skipped as it would match too
    // much, and a blank name adds nothing.
    LinkedInRow spaced = row("a");
    spaced.name = "   Ada Lane";
    LinkedInRow initial = row("b");
    initial.name = "J Smith";
    LinkedInRow blank = row("c");
    blank.name = "  ";
    EXPECT_EQ(LinkedInSavedLines::firstNames({spaced, initial, blank}), std::set<std::string>{"ada"});
}

TEST(LinkedInSavedLinesRule, MergeAndLive) {
    const LinkedInSavedLine own{1, "mine", kNow};
    // At equal times the phone's own line stays; the other side has to be strictly newer to win.
    EXPECT_EQ(LinkedInSavedLines::merged({own}, {{1, "theirs", kNow}}), std::vector<LinkedInSavedLine>{own});
    // An empty text with a later time wins too, which is how clearing a slot reaches the other
    // side.
    const LinkedInSavedLine later{1, "", kNow.adding(1)};
    EXPECT_EQ(LinkedInSavedLines::merged({own}, {later}), std::vector<LinkedInSavedLine>{later});
    // Slot 5 is out of range, so the incoming line is ignored however new it is, but a line
    // already held there is not thrown away. The result is sorted by slot.
    const LinkedInSavedLine ownFive{5, "kept", kNow};
    EXPECT_EQ(LinkedInSavedLines::merged({ownFive, own}, {{5, "ignored", kNow.adding(9)}}),
              (std::vector<LinkedInSavedLine>{own, ownFive}));
    // Empty lines hold a slot for merging but are not shown, and the rest come out in slot order.
    EXPECT_EQ(LinkedInSavedLines::live({{3, "c", kNow}, {1, "a", kNow}, {2, "", kNow}}),
              (std::vector<LinkedInSavedLine>{{1, "a", kNow}, {3, "c", kNow}}));
}

TEST(LinkedInTagsRule, CleanDigestAddRemoveHas) {
    // All three fold to the same tag, the last one by losing its accent. The first spelling is
    // kept, with its spaces tidied.
    EXPECT_EQ(LinkedInTags::clean({"  rock   climbing ", "Rock Climbing", "rock clímbing"}),
              std::vector<std::string>{"rock climbing"});
    std::vector<std::string> many;
    // 45 different tags are cut to the first 40.
    for (int i = 0; i < 45; ++i) many.push_back("t" + std::to_string(i));
    EXPECT_EQ(LinkedInTags::clean(many), std::vector<std::string>(many.begin(), many.begin() + 40));
    std::vector<std::string> repeat(many.begin(), many.begin() + 41);
    // Of 41 tags one is now a repeat, which leaves exactly 40. "t40" can be last only if repeats
    // are removed before the limit is counted.
    repeat[2] = repeat[0];
    std::vector<std::string> cleaned = LinkedInTags::clean(repeat);
    EXPECT_EQ(cleaned.size(), 40u);
    EXPECT_EQ(cleaned.back(), "t40");
    EXPECT_TRUE(LinkedInTags::clean({"", "  "}).empty());
    EXPECT_EQ(LinkedInTags::digest({"", " "}), "");
    // Split for the same reason as any hex escape followed by a hex digit: "b" would be read into
    // \x1E.
    EXPECT_EQ(LinkedInTags::digest({"a", "b"}),
              "a\x1E"
              "b");
    const std::string forty(40, 'x');
    // Tags are cut to 40 characters before they are compared, so two that differ after that point
    // become one.
    EXPECT_EQ(LinkedInTags::clean({forty + "12345", forty + "678"}), std::vector<std::string>{forty});

    // A new tag goes to the end. One that is already there under another spelling changes nothing,
    // not even the spelling.
    EXPECT_EQ(LinkedInTags::adding("c", {"a", "b"}), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(LinkedInTags::adding("A", {"a", "b"}), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(LinkedInTags::removing("ROCK  climbing", {"x", "rock climbing", "y"}),
              (std::vector<std::string>{"x", "y"}));
    EXPECT_FALSE(LinkedInTags::has("a", {}));
    EXPECT_TRUE(LinkedInTags::has("  chess ", {"go", "Chess"}));
}

TEST(LinkedInTagsRule, CountsAndMergeIntoThePhoneList) {
    LinkedInRow b = row("b");
    b.tags = {"chess", "Chess"};
    LinkedInRow a = row("a");
    // The row at "a" supplies the spelling "CHESS" although it is passed in last, so rows are
    // taken by address and not in list order.
    a.tags = {"CHESS", "go"};
    LinkedInRow confirmed = row("c", LinkedInMatch::confirmed("p"));
    confirmed.tags = {"chess"};
    EXPECT_FALSE(LinkedInTags::counts(confirmed));
    // Chess counts 2, once for each row, since the repeat inside row b adds nothing. The confirmed
    // row is left out because its tags belong to the person's card.
    EXPECT_EQ(LinkedInTags::counts({b, confirmed, a}),
              (std::vector<LinkedInTagCount>{{"CHESS", 2}, {"go", 1}}));

    const std::vector<MemberTag> phone{{"t1", "Zebra", kNow, 1}, {"t2", "apple", kNow, 1}};
    EXPECT_EQ(LinkedInTags::merged(phone, {}), phone);
    // Zebra keeps its id and date and its count becomes 1 + 2 = 3. A tag the phone lacks is added
    // at the end with an id made from its folded name, so it stays the same from one merge to the
    // next. The phone's own order is not sorted again.
    std::vector<MemberTag> merged = LinkedInTags::merged(phone, {{"Zebra", 2}, {"Cafe Crew", 1}});
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0], (MemberTag{"t1", "Zebra", kNow, 3}));
    EXPECT_EQ(merged[1].name, "apple");
    EXPECT_EQ(merged[2], (MemberTag{"linkedin-tag:cafe crew", "Cafe Crew", Date::since1970(0), 1}));
}

TEST(LinkedInReasonsRule, CountsAcrossRowsAndPhone) {
    auto withReason = [](const std::string& url, const std::string& reason) {
        LinkedInRow out = row(url);
        out.reconnectReason = reason;
        return out;
    };
    EXPECT_TRUE(LinkedInReconnectReasons::counts({row("a"), withReason("b", "   ")}).empty());
    // As with tags, the spelling comes from the row with the lowest address, cleaned of its
    // leading space.
    EXPECT_EQ(LinkedInReconnectReasons::counts({withReason("b", "catch  UP"), withReason("a", " Catch up")}),
              (std::vector<LinkedInReasonCount>{{"Catch up", 2}}));
    const std::string forty(40, 'r');
    // The 41st character is cut off before counting, so both reasons are the same.
    EXPECT_EQ(LinkedInReconnectReasons::counts({withReason("a", forty + "1"), withReason("b", forty + "2")}),
              (std::vector<LinkedInReasonCount>{{forty, 2}}));
    // Larger counts come first and equal counts are sorted by text, which puts "a two" ahead of "b
    // one" although it was met later.
    EXPECT_EQ(LinkedInReconnectReasons::counts({withReason("a", "b one"), withReason("b", "a two"),
                                                withReason("c", "B one"), withReason("d", "A Two"),
                                                withReason("e", "solo")}),
              (std::vector<LinkedInReasonCount>{{"a two", 2}, {"b one", 2}, {"solo", 1}}));
    // A missing reason and a blank one both clean to nothing, so callers have one case to test
    // for.
    EXPECT_FALSE(LinkedInReconnectReasons::clean(std::nullopt));
    EXPECT_FALSE(LinkedInReconnectReasons::clean("   "));
    EXPECT_EQ(LinkedInReconnectReasons::clean(std::string(50, 'x')), std::string(40, 'x'));

    // The second list holds reasons that come from the phone and not from rows. They are counted
    // and cleaned in the same way.
    EXPECT_EQ(LinkedInReconnectReasons::counts({}, {"Advice", "advice", "  ", "Golf"}),
              (std::vector<LinkedInReasonCount>{{"Advice", 2}, {"Golf", 1}}));
    // Where both sides have a reason, the row's spelling is shown over the phone's.
    EXPECT_EQ(LinkedInReconnectReasons::counts({withReason("a", "Advice")}, {"ADVICE", forty + "x"}),
              (std::vector<LinkedInReasonCount>{{"Advice", 2}, {forty, 1}}));
}

TEST(LinkedInReasonsRule, HomesAndShownReasons) {
    LinkedInRow later = row("b", LinkedInMatch::confirmed("p"));
    later.reconnectReason = "From b";
    LinkedInRow first = row("a", LinkedInMatch::confirmed("p"));
    first.reconnectReason = "  ";
    // Two rows are confirmed as the same person, and the lowest address gets the home. It does so
    // even though its own reason is blank, so the choice does not shift as reasons are edited.
    std::map<std::string, std::string> confirmed = LinkedInReasonHome::confirmedRows({later, first});
    EXPECT_EQ(confirmed, (std::map<std::string, std::string>{{"p", "a"}}));
    // With a confirmed row the reason lives on the row; a person without one keeps it on the
    // person.
    EXPECT_EQ(LinkedInReasonHome::home("p", confirmed),
              (LinkedInReasonHome{LinkedInReasonHome::Kind::row, "a"}));
    EXPECT_EQ(LinkedInReasonHome::home("q", {}), (LinkedInReasonHome{LinkedInReasonHome::Kind::person, "q"}));

    const std::map<std::string, LinkedInRow> rows{{"a", first}, {"b", later}};
    const std::map<std::string, PersonReconnectReason> people{{"p", {" Own  reason", kNow}}};
    EXPECT_EQ(LinkedInReasonHome::reason("p", rows, confirmed, people), "Own reason");  // blank row reason
    EXPECT_EQ(LinkedInReasonHome::reason("p", {}, confirmed, people), "Own reason");    // row missing
    EXPECT_FALSE(LinkedInReasonHome::reason("q", rows, confirmed, people));
    std::map<std::string, LinkedInRow> withReason = rows;
    // Once the row has a usable reason it hides the person's, and it is cleaned before it is
    // shown.
    withReason["a"].reconnectReason = "Row  reason";
    EXPECT_EQ(LinkedInReasonHome::reason("p", withReason, confirmed, people), "Row reason");
}

// The time on the reason matters: without it the row loses to a person's reason that has one.
LinkedInRow moveRow(bool automatic) {
    LinkedInRow out = row("u", LinkedInMatch::confirmed("p"));
    out.matchAuto = automatic;
    out.tags = {"Chess", "golf"};
    out.reconnectReason = "Row reason";
    out.reasonAt = kNow;
    return out;
}

TEST(LinkedInMatchMoveRule, Plans) {
    // Nothing moves until the match is confirmed, however much the row holds.
    for (LinkedInMatch match :
         {LinkedInMatch::likely("p"), LinkedInMatch::rejected("p"), LinkedInMatch::none()}) {
        LinkedInRow other = moveRow(true);
        other.match = match;
        EXPECT_FALSE(LinkedInMatchMove::plan(other, {}, std::nullopt));
    }
    // The row still has its reason, but that stays where it is. With a blank tag and a blank
    // person reason there is nothing to move, so there is no plan.
    LinkedInRow bare = moveRow(true);
    bare.tags = {" "};
    EXPECT_FALSE(LinkedInMatchMove::plan(bare, {}, PersonReconnectReason{"  ", kNow}));

    // Equal times: the row's reason wins, the person's goes to the card.
    auto plan =
        LinkedInMatchMove::plan(moveRow(true), {"ＣＨＥＳＳ"}, PersonReconnectReason{"Person reason", kNow});
    ASSERT_TRUE(plan);
    // The full-width spelling folds to "chess", so the card already has that tag and gets just
    // "golf". The losing reason is added as a tag so that it is not lost.
    EXPECT_EQ(plan->addToCard, (std::vector<std::string>{"golf", "Person reason"}));
    EXPECT_EQ(plan->rowReason, "Row reason");
    EXPECT_EQ(plan->reasonKeptAsTag, "Person reason");
    EXPECT_TRUE(plan->clearPersonReason);
    // The receipt lists all the row's tags but just the ones new to the card, since undoing must
    // not remove "Chess", which was there before. Then come the row's reason before the move, its
    // reason after, and the person's old reason.
    EXPECT_EQ(
        plan->receipt,
        (LinkedInMatchMoveReceipt{
            "p", {"Chess", "golf"}, {"golf", "Person reason"}, "Row reason", "Row reason", "Person reason"}));

    // A row reason without a time loses; a loser already on the card is not added again.
    LinkedInRow untimed = moveRow(false);
    untimed.reasonAt.reset();
    plan = LinkedInMatchMove::plan(untimed, {"row  REASON"}, PersonReconnectReason{"Person reason", kNow});
    EXPECT_EQ(plan->rowReason, "Person reason");
    EXPECT_EQ(plan->reasonKeptAsTag, "Row reason");
    EXPECT_EQ(plan->addToCard, (std::vector<std::string>{"Chess", "golf"}));
    EXPECT_FALSE(plan->receipt);  // a manual confirmation leaves none

    // The two reasons differ in case alone, so there is no loser to keep as a tag, and the row's
    // spelling stays although the person's is nine seconds newer.
    plan = LinkedInMatchMove::plan(moveRow(false), {}, PersonReconnectReason{"ROW reason", kNow.adding(9)});
    EXPECT_EQ(plan->rowReason, "Row reason");
    EXPECT_FALSE(plan->reasonKeptAsTag);

    // A prior receipt for the same person accumulates; one for another person is ignored.
    LinkedInRow again = moveRow(true);
    again.tags = {"darts"};
    again.matchMove = LinkedInMatchMoveReceipt{"p", {"Chess"}, {"Chess"}, std::nullopt, "x", "Old"};
    plan = LinkedInMatchMove::plan(again, {}, std::nullopt);
    // The new tag joins the lists, while the reasons from before the first move (none and "Old")
    // are kept, as undoing has to go back to the start. The reason after the move is brought up to
    // date.
    EXPECT_EQ(plan->receipt,
              (LinkedInMatchMoveReceipt{
                  "p", {"Chess", "darts"}, {"Chess", "darts"}, std::nullopt, "Row reason", "Old"}));
    again.matchMove->person = "someone else";
    plan = LinkedInMatchMove::plan(again, {}, std::nullopt);
    // Starting afresh, the receipt holds this row's current tag and reason, with nothing taken
    // from the other person's move.
    EXPECT_EQ(plan->receipt->rowTags, std::vector<std::string>{"darts"});
    EXPECT_EQ(plan->receipt->rowReason, "Row reason");
}

TEST(LinkedInMatchMoveRule, Settles) {
    LinkedInRow held = moveRow(true);
    held.tags = {"kept"};
    // Without a receipt there is no move to undo or finish.
    EXPECT_FALSE(LinkedInMatchMove::settle(held, {}, std::nullopt));
    held.matchMove =
        LinkedInMatchMoveReceipt{"p", {"Chess"}, {"Chess", "golf"}, "Before", "Row reason", "Theirs"};
    // While the automatic match stands the receipt is kept, as it may still be needed to undo the
    // move. Confirming by hand settles it.
    EXPECT_EQ(LinkedInMatchMove::settle(held, {}, std::nullopt)->kind, LinkedInMatchSettle::Kind::keep);
    held.matchAuto = false;
    EXPECT_EQ(LinkedInMatchMove::settle(held, {}, std::nullopt)->kind, LinkedInMatchSettle::Kind::settle);

    // Any match other than confirmed for the receipt's person undoes the move, including a
    // confirmation for someone else.
    for (LinkedInMatch match : {LinkedInMatch::confirmed("q"), LinkedInMatch::likely("p"),
                                LinkedInMatch::rejected("p"), LinkedInMatch::none()}) {
        LinkedInRow gone = held;
        gone.match = match;
        auto result = LinkedInMatchMove::settle(gone, {"GOLF", "other"}, std::nullopt);
        ASSERT_EQ(result->kind, LinkedInMatchSettle::Kind::putBack);
        // "golf" comes off the card, found there as "GOLF"; "Chess" has already gone from the card
        // and needs no removal. The row gets its moved tag back after the one it has now. Its
        // earlier reason returns because the current one is still what the move left.
        EXPECT_EQ(*result->putBack,
                  (LinkedInMatchPutBack{"p", {"golf"}, {"kept", "Chess"}, "Before", true, "Theirs"}));
    }
    LinkedInRow changed = held;
    changed.match = LinkedInMatch::none();
    // The reason was edited after the move, so putting the old one back would overwrite newer
    // text. The same goes for the person, who has a reason again.
    changed.reconnectReason = "New reason";
    auto result = LinkedInMatchMove::settle(changed, {}, "Has one again");
    EXPECT_FALSE(result->putBack->setsRowReason);
    EXPECT_FALSE(result->putBack->personReason);
}

TEST(LinkedInPresenceRule, FilterAndWords) {
    using P = LinkedInPresence;
    for (bool marked : {true, false}) {
        // An empty filter and a full one both admit everybody, so clearing all choices does not
        // leave an empty list.
        EXPECT_TRUE(LinkedInPresenceFilter::admits(std::set<P>{}, marked));
        EXPECT_TRUE(LinkedInPresenceFilter::admits(std::set<P>{P::has, P::without}, marked));
        EXPECT_EQ(LinkedInPresenceFilter::admits(std::set<P>{P::without}, marked), !marked);
    }
    // The raw word for without is "none"; the enumerator's own name is not accepted as a raw
    // value.
    EXPECT_EQ(linkedInPresenceFromRaw("none"), P::without);
    EXPECT_FALSE(linkedInPresenceFromRaw("without"));
    EXPECT_EQ(words(P::has), "has LinkedIn");
}

}  // namespace linkedin_rules_test
}  // namespace plimsy
