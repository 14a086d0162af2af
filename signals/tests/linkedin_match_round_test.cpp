// The match-and-update round: update lines, asks, the queue, its scope and opening, reason
// targets and line texts.
#include "signals/linkedin-page/linkedin_match_round.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace linkedin_match_round_test {

// With no title or url given, the row still holds a profile link, so fields() can produce a link
// line for it. A test that wants no link line must pass an empty url.
LinkedInRow roundRow(std::string company, std::string title = {}, std::string url = "linkedin.com/in/ann/") {
    LinkedInRow row;
    row.profileURL = std::move(url);
    row.name = "Ann Lee";
    row.company = std::move(company);
    row.title = std::move(title);
    return row;
}

using Field = LinkedInMacUpdateField::Field;

TEST(LinkedInMatchRound, UpdateLinesAndAsks) {
    // No line comes out because " ACMÉ\n" and "acme" count as the same company: case, the accent
    // and the white space around the name are ignored. An empty title and an empty link add no
    // lines.
    EXPECT_TRUE(LinkedInMacUpdate::fields(roundRow(" ACMÉ\n", "", ""), "acme").empty());
    const auto lines = LinkedInMacUpdate::fields(roundRow("Acme", " CTO "), "");
    ASSERT_EQ(lines.size(), 3u);
    // The old value of company is an empty string, while title has no old value at all. The
    // difference shows in the text: the first reads "<blank> → Acme", the second "+ CTO".
    EXPECT_EQ(lines[0], (LinkedInMacUpdateField{Field::company, "", "Acme", "add"}));
    EXPECT_EQ(lines[1], (LinkedInMacUpdateField{Field::title, std::nullopt, "CTO", "add"}));
    // The link is normalized from "linkedin.com/in/ann/": scheme and www are put in front and the
    // last slash goes.
    EXPECT_EQ(lines[2].newValue, "https://www.linkedin.com/in/ann");
    EXPECT_EQ(LinkedInMacUpdate::fields(roundRow("Acme", "", ""), "Bolt")[0].choice, "replace");

    // Just the ticked field names reach the choices, each with the choice word of its line. Of
    // three lines one is ticked, so one entry results; an empty set asks for nothing rather than
    // for everything.
    const LinkedInUpdateAsk ask = LinkedInMacUpdate::ask(lines, {"title"}, Date::since1970(5));
    EXPECT_EQ(ask.choices, (std::map<std::string, std::string>{{"title", "add"}}));
    EXPECT_EQ(ask.askedAt, Date::since1970(5));
    EXPECT_TRUE(LinkedInMacUpdate::ask(lines, {}, Date::since1970(5)).choices.empty());

    const LinkedInFieldLineText blank = LinkedInFieldLineText::of(lines[0]);
    EXPECT_EQ(blank.old, "<blank>");
    EXPECT_EQ(blank.kept, std::nullopt);
    EXPECT_EQ(blank.change(), "<blank> \u2192 Acme");
    EXPECT_EQ(LinkedInFieldLineText::of(lines[1]).change(), "+ CTO");
    EXPECT_EQ(LinkedInFieldLineText::of({Field::company, "Bolt", "Acme", "replace"}).kept,
              "(was Bolt, kept in notes)");
    EXPECT_EQ(LinkedInFieldLineText::of({Field::company, "met at camp", "Acme", "moveToContext"}).kept,
              "(met at camp moves to how you know them)");
    // The path is what stays after trimming, dropping scheme and host, and removing however many
    // slashes end it. Text that is not a link comes back trimmed instead of being lost.
    EXPECT_EQ(LinkedInFieldLineText::profilePath("  https://www.linkedin.com/in/ann///  "), "/in/ann");
    EXPECT_EQ(LinkedInFieldLineText::profilePath("www.linkedin.com/in/ann/"), "/in/ann");
    EXPECT_EQ(LinkedInFieldLineText::profilePath(" not a link "), "not a link");
}

// The row's key is its url with "k-" in front, which is why the queue test looks up card companies
// under "k-s" and "k-n". The match is set after make(), so the caller's value is the one that
// counts.
LinkedInListRow queueRow(const std::string& url, LinkedInMatch match, std::string company = "Acme") {
    LinkedInListRow row(LinkedInRecord::make(roundRow(std::move(company), "CTO", url), {"k-" + url}, {},
                                             false, 0, 0, std::nullopt));
    row.record.row.match = std::move(match);
    return row;
}

TEST(LinkedInMatchRound, QueueScopeAndOpening) {
    const LinkedInListRow likely = queueRow("l", LinkedInMatch::likely("p"), "");
    const LinkedInListRow sameCompany = queueRow("s", LinkedInMatch::confirmed("p"));
    const LinkedInListRow newCompany = queueRow("n", LinkedInMatch::confirmed("p"));
    LinkedInListRow archived = queueRow("a", LinkedInMatch::confirmed("p"));
    archived.record.row.archived = true;
    const LinkedInListRow asked = queueRow("x", LinkedInMatch::confirmed("p"));
    const std::map<std::string, std::string> cardCompany{{"k-s", "ACME"}, {"k-n", "Bolt"}};
    // Five rows leave two cards. The likely row is in both lists but gives one match card; "s"
    // drops out because "ACME" equals Acme, even though it has a title and a link; "n" stays
    // because its card says Bolt. The archived row and the one whose id is in the last set give
    // none.
    const auto cards = LinkedInMatchUpdateQueue::build(
        {likely}, {likely, sameCompany, newCompany, archived, asked}, cardCompany, {"x"});
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].kind, LinkedInMatchUpdateCard::Kind::match);
    EXPECT_EQ(cards[0].id(), "l");
    EXPECT_EQ(cards[1].id(), "n");
    EXPECT_EQ(cards[1].fields.front().old, "Bolt");

    // No scope means the whole queue, whereas an empty scope means no cards. The two must not be
    // merged.
    EXPECT_EQ(LinkedInRoundScope::queue(cards, std::nullopt), cards);
    EXPECT_TRUE(LinkedInRoundScope::queue(cards, std::set<std::string>{}).empty());
    EXPECT_EQ(LinkedInRoundScope::queue(cards, std::set<std::string>{"n"}).size(), 1u);

    LinkedInRoundOpening opening;
    opening.open("n", true);
    EXPECT_TRUE(opening.opensAtSearch(std::string("n")));
    EXPECT_FALSE(opening.opensAtSearch(std::string("l")));
    opening.answered();
    EXPECT_EQ(opening, LinkedInRoundOpening{});
    opening.open("n", false);
    EXPECT_FALSE(opening.opensAtSearch(std::string("n")));

    LinkedInSelection selection;
    selection.selectAll({"b", "a"});
    // A target with its own url ignores the selection. Without one, the selected urls come in the
    // order of the list passed in, not in the order of selection, and "c" is left out as it was
    // not selected.
    EXPECT_EQ((LinkedInReasonTarget{"z"}).urls(selection, {"a", "b"}), (std::vector<std::string>{"z"}));
    EXPECT_EQ((LinkedInReasonTarget{}).urls(selection, {"a", "c", "b"}),
              (std::vector<std::string>{"a", "b"}));
}

}  // namespace linkedin_match_round_test
}  // namespace plimsy
