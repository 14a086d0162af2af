/*
 * Checks how LinkedIn rows are tied to phone contacts and turned into an ordered list of people to
 * place. Name keys and email addresses let implied guess a link for rows without a match; leads
 * takes the rows together with such links, gives each a tier and a score, and keeps one lead per
 * person. The order function returns just the ids, with the caller's ranks as one of the
 * tie-breakers.
 */
#include "people/placing/place_order_linkedin.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace placing_linkedin_test {

namespace L = PlaceOrderLinkedIn;
using Ids = std::vector<std::string>;

// Without a match argument the row is unmatched, which leaves it open to an implied link.
LinkedInRow leadRow(const char* url, const char* name, LinkedInMatch match = LinkedInMatch::none()) {
    LinkedInRow row;
    row.profileURL = url;
    row.name = name;
    row.match = std::move(match);
    return row;
}

TEST(PlaceOrderLinkedInScore, WeightsAndTheEmployerPair) {
    auto row = leadRow("u", "Ann Lee");
    EXPECT_EQ(L::score(row), 0);
    // The score is not the message count: three messages are worth 2.
    row.messageCount = 3;
    EXPECT_EQ(L::score(row), 2);
    row.sharedEmployerOverlap = true;
    EXPECT_EQ(L::score(row), 2) << "the overlap needs an employer";
    row.sharedEmployer = "Acme";
    // The completed employer pair and the two endorsements add the other three points, 2 + 3 = 5.
    row.endorsedYou = row.youEndorsed = true;
    EXPECT_EQ(L::score(row), 5);
}

TEST(PlaceOrderLinkedInNameKey, FoldsAndSpaces) {
    EXPECT_EQ(L::nameKey("  Ann   LEE "), "ann lee");
    EXPECT_EQ(L::nameKey("Zoë"), "zoe");
    // The tab becomes a plain space and the accent goes, but the apostrophe stays.
    EXPECT_EQ(L::nameKey(" ZOË\tO'Neil\n"), "zoe o'neil");
    EXPECT_EQ(L::nameKey(""), "");
}

TEST(PlaceOrderLinkedInImplied, EmailFirstThenUniqueNames) {
    // The roster holds the awkward cases: an address shared by two people, a person with one name
    // only, and two pairs whose names fold to the same key.
    const std::vector<L::PhonePerson> people{{"p-ann", "Ann", "Lee", {"ann@work.com"}},
                                             {"p-bo", "Bo", "Chen", {"bo@x.com", "shared@x.com"}},
                                             {"p-cy", "Cy", "Dunn", {"shared@x.com"}},
                                             {"p-dee", "Dee", "", {}},
                                             {"p-eve1", "Eve", "Fox", {}},
                                             {"p-eve2", " eve", "FOX", {}},
                                             {"p-cy2", "Cy", "Dunn", {}}};
    auto byEmail = leadRow("u-email", "Bo Chen");
    // This row bears another person's name, yet the address, once trimmed and lower-cased, links
    // it to p-ann. Email is tried before the name.
    byEmail.email = "  ANN@work.com ";
    auto sharedEmail = leadRow("u-shared", "Bo Chen");
    sharedEmail.email = "shared@x.com";
    auto archivedTwin = leadRow("u-arch", "Gil Hart");
    // The archived row has the same name as u-gil but does not spoil its uniqueness, so u-gil
    // still links to p-gil.
    archivedTwin.archived = true;
    const std::vector<LinkedInRow> rows{byEmail,
                                        sharedEmail,
                                        leadRow("u-single", "Dee"),
                                        leadRow("u-eve", "Eve Fox"),
                                        leadRow("u-cy", "Cy Dunn"),
                                        leadRow("u-matched", "Bo Chen", LinkedInMatch::rejected("p-bo")),
                                        leadRow("u-gil", "Gil Hart"),
                                        archivedTwin};
    std::vector<L::PhonePerson> withGil = people;
    withGil.push_back({"p-gil", "Gil", "Hart", {}});
    const auto links = L::implied(rows, withGil);
    // The rest get no link: u-shared has an address with two holders and a name other rows bear,
    // u-single has one word for a name, u-eve and u-cy each fit two people, and u-matched was
    // already rejected.
    EXPECT_EQ(links, (L::ImpliedLinks{{"u-email", "p-ann"}, {"u-gil", "p-gil"}}));

    // Two rows with one name imply nothing for either; an archived row implies nothing itself.
    auto twinRows = rows;
    // The double space and lower case fold to the key of "Gil Hart", so the two live rows now
    // compete.
    twinRows.push_back(leadRow("u-gil2", "gil  hart"));
    EXPECT_EQ(L::implied(twinRows, withGil), (L::ImpliedLinks{{"u-email", "p-ann"}}));
    // An address held by two people falls back to the name rule.
    auto byName = leadRow("u-name", "Bo Chen");
    byName.email = "shared@x.com";
    // As the only row with that name, it links by name, which u-shared could not do above.
    EXPECT_EQ(L::implied({byName}, people), (L::ImpliedLinks{{"u-name", "p-bo"}}));
}

TEST(PlaceOrderLinkedInLeads, TiersOnePerPersonAndOrder) {
    auto strong = leadRow("u1", "A", LinkedInMatch::confirmed("p1"));
    strong.messageCount = 3;
    const auto plain = leadRow("u2", "B", LinkedInMatch::confirmed("p2"));
    auto likelyOne = leadRow("u3", "C", LinkedInMatch::likely("p3"));
    likelyOne.candidates = {"p3"};
    auto likelyTwo = leadRow("u4", "D", LinkedInMatch::likely("p4"));
    // A likely match with two candidates is too uncertain and gives no lead, while likelyOne with
    // a single candidate does.
    likelyTwo.candidates = {"p4", "p9"};
    auto archived = leadRow("u5", "E", LinkedInMatch::confirmed("p5"));
    archived.archived = true;
    auto impliedRow = leadRow("u6", "F");
    impliedRow.endorsedYou = true;
    const auto rejected = leadRow("u7", "G", LinkedInMatch::rejected("p7"));

    // The link for u5 does not bring the archived row back, and the rejected row is dropped too.
    const auto found = L::leads({plain, likelyTwo, impliedRow, archived, likelyOne, strong, rejected},
                                {{"u6", "p6"}, {"u5", "p5"}}, {});
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0], (L::Lead{"p1", L::Tier::confirmedWithSignal, 2, std::nullopt, false}));
    // Tier comes before score: this confirmed match with score 0 stands ahead of p6 with score 1.
    EXPECT_EQ(found[1], (L::Lead{"p2", L::Tier::confirmed, 0, std::nullopt, false}));
    // The final true marks a lead that rests on an implied link; such a lead reaches a likely
    // tier, not a confirmed one.
    EXPECT_EQ(found[2], (L::Lead{"p6", L::Tier::likelyWithSignal, 1, std::nullopt, true}));
    EXPECT_EQ(found[3], (L::Lead{"p3", L::Tier::likely, 0, std::nullopt, false}));
    EXPECT_EQ(L::tierFromRaw(3), L::Tier::likelyWithSignal);
    EXPECT_FALSE(L::tierFromRaw(5));
}

TEST(PlaceOrderLinkedInLeads, SamePersonAndTies) {
    const auto at = [](double seconds) { return std::optional<Date>(Date::since1970(seconds)); };
    auto early = leadRow("u1", "A", LinkedInMatch::confirmed("p"));
    early.messageCount = 1;
    early.lastMessageAt = at(100);
    auto later = early;
    later.profileURL = "u2";
    later.lastMessageAt = at(200);
    // The endorsement does not help this row, because its likely match is a lower tier than the
    // confirmed rows for the same person.
    auto weaker = leadRow("u3", "A", LinkedInMatch::likely("p"));
    weaker.messageCount = 1;
    weaker.endorsedYou = true;
    auto found = L::leads({early, weaker, later}, {}, {});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].lastMessageAt, at(200)) << "same tier and score: the later message wins";

    const auto tie = [&](const char* url, const char* id) {
        return leadRow(url, "x", LinkedInMatch::confirmed(id));
    };
    const std::vector<LinkedInRow> tied{tie("u1", "zed"), tie("u2", "amy"), tie("u3", "kim")};
    // With tier and score equal, the lower rank goes first, and kim, who has no rank, goes last.
    EXPECT_EQ(L::order(tied, {}, {{"zed", 4}, {"amy", 9}}), (Ids{"zed", "amy", "kim"}));
    // With no ranks either, the ids decide alphabetically.
    EXPECT_EQ(L::order(tied, {}, {}), (Ids{"amy", "kim", "zed"}));
    auto noTime = tie("u4", "aaa");
    auto withTime = tie("u5", "zzz");
    withTime.lastMessageAt = at(1);
    // A row with a message time beats one without, even though its id sorts later.
    EXPECT_EQ(L::order({noTime, withTime}, {}, {}), (Ids{"zzz", "aaa"}));
}

}  // namespace placing_linkedin_test
}  // namespace plimsy
