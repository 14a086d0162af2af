/*
 * Tests the text rules behind a person's context line: cleaning, loose comparison, telling a note
 * from a company name, searching, cutting snippets, adding pieces and drafting a first line from
 * known facts. Most of them build on the same folding, in which case, accents and extra spaces do
 * not matter. The wording helpers are checked as exact text, and a small in-memory repository
 * shows how one person's line is looked up.
 */
#include "people/model/context_line.h"

#include <gtest/gtest.h>

#include "people/base/json_coding.h"
#include "people/model/person_context.h"

namespace plimsy {
namespace context_line_test {

using std::nullopt;

// White space is collapsed before the cut at 500, and a line with nothing left becomes none. The
// line separator U+2028 counts as white space too.
TEST(ContextLine, CleanCollapsesWhiteSpaceAndCapsScalars) {
    EXPECT_EQ(ContextLine::clean(nullopt), nullopt);
    EXPECT_EQ(ContextLine::clean(" \t\n\u2028 "), nullopt);
    EXPECT_EQ(ContextLine::clean("met\n\n  Ann"), "met Ann");
    EXPECT_EQ(ContextLine::clean("  met at   the gym "), "met at the gym");

    EXPECT_EQ(ContextLine::clean(std::string(600, 'a')), std::string(500, 'a'));
    // The cap counts scalars, so a combining accent just past it is cut off its letter.
    EXPECT_EQ(ContextLine::clean(std::string(499, 'a') + "e\u0301"), std::string(499, 'a') + "e");
    // Nothing is trimmed after the cut.
    EXPECT_EQ(ContextLine::clean(std::string(499, 'a') + " bc"), std::string(499, 'a') + " ");
}

// Two lines are the same when their keys match, so an absent line equals a blank one.
TEST(ContextLine, SameComparesFoldedKeys) {
    EXPECT_TRUE(ContextLine::same("Met at Café Roma", "met  at cafe roma"));
    EXPECT_TRUE(ContextLine::same(nullopt, "   "));
    EXPECT_FALSE(ContextLine::same(nullopt, "x"));
    EXPECT_TRUE(ContextLine::same("\uFF21nn", "ann"));  // width-insensitive
    EXPECT_EQ(ContextLine::key(" Met  Ann "), "met ann");
}

// "Acme Corp" and "acme corp" differ in capitals alone, so a lower-case start is enough to make a
// note. A capitalised text needs wording that suggests one: "Sister of Ann" is a note and "Head of
// Sales" is not, so the "of" shape does not settle it. An accented capital counts as a capital.
TEST(ContextLine, ReadsLikeNote) {
    struct Case {
        const char* text;
        bool note;
    };
    for (const Case& c : {
             Case{"Acme", false},
             Case{"Acme Corp", false},
             Case{"acme corp", true},
             Case{"Sister of Ann", true},
             Case{"Friend, Tom", true},
             Case{"2 friends", true},
             Case{"  Introduced by Sam ", true},
             Case{"Head of Sales", false},
             Case{"\u00C9cole Polytechnique", false},
         }) {
        EXPECT_EQ(ContextLine::readsLikeNote(c.text), c.note) << c.text;
    }
}

// Query words may come in another order than in the line, but every one must start some word of
// it; "x" starts none, so "roma x" fails. A query without a single word, such as "!!", matches
// nothing.
TEST(ContextLine, MatchesEveryQueryWordAsAPrefix) {
    EXPECT_TRUE(ContextLine::matches("ro caf", "Met at Café Roma"));
    EXPECT_TRUE(ContextLine::matches("CAFÉ", "met at cafe roma"));
    EXPECT_FALSE(ContextLine::matches("roma x", "Met at Café Roma"));
    EXPECT_FALSE(ContextLine::matches("!!", "Met at Café Roma"));
    EXPECT_FALSE(ContextLine::matches("roma", nullopt));
    EXPECT_FALSE(ContextLine::matches("roma", "  "));
}

TEST(ContextLine, SnippetWindowsAroundTheHit) {
    std::string shortLine(64, 'x');
    shortLine.replace(0, 4, "roma");
    // A short line comes back whole and unmarked, but only if the query hits it.
    EXPECT_EQ(ContextLine::snippet("roma", shortLine, 28), shortLine);
    EXPECT_EQ(ContextLine::snippet("zzz", shortLine, 28), nullopt);

    // 40 characters, the hit word, 40 characters: cut on both sides.
    std::string before = "aaaa bbbb cccc dddd eeee ffff gggg hhhh ";
    std::string after = " iiii jjjj kkkk llll mmmm nnnn oooo pppp";
    std::string line = before + "Café" + after;
    // From 28 characters before the hit up to 28 + 3 after its start, trimmed.
    EXPECT_EQ(ContextLine::snippet("caf", line, 28),
              "…cc dddd eeee ffff gggg hhhh Café iiii jjjj kkkk llll mmmm n…");
    // Spaces at the window's edges are trimmed; the marks still show the cuts.
    EXPECT_EQ(ContextLine::snippet("caf", line, 26),
              "…dddd eeee ffff gggg hhhh Café iiii jjjj kkkk llll mmmm…");

    // A hit at the start is cut only behind.
    EXPECT_EQ(ContextLine::snippet("aaaa", line, 4), "aaaa bbb…");
}

// A piece the line already contains, ignoring case, is not added again. A blank piece or an absent
// line leaves just the other side, cleaned.
TEST(ContextLine, AddingJoinsNewPiecesOnly) {
    EXPECT_EQ(ContextLine::adding("Gym", "met at the gym"), "met at the gym");
    EXPECT_EQ(ContextLine::adding("Sam", "met at the gym"), "met at the gym \u00B7 Sam");
    EXPECT_EQ(ContextLine::adding("  ", nullopt), nullopt);
    EXPECT_EQ(ContextLine::adding(" Sam ", nullopt), "Sam");
    EXPECT_EQ(ContextLine::adding(nullopt, " met "), "met");
    // The joined text is cut at 500 again, so a piece added to a full line is lost.
    EXPECT_EQ(ContextLine::adding("b", std::string(500, 'a'))->size(), 500u);
}

// The arguments are a meeting place, a person known in common, a job title and a company. The last
// two merge into one piece when both are present. Blank facts are skipped, and with none left
// there is no draft.
TEST(ContextDraft, BuildsFromPickedFacts) {
    EXPECT_EQ(ContextDraft::make(" climbing gym ", nullopt, "Designer", "Acme"),
              "Met at climbing gym \u00B7 Designer at Acme");
    // A company that reads like a note is left out, so that "Works at friend of Ann" is not
    // drafted.
    EXPECT_EQ(ContextDraft::make(nullopt, nullopt, nullopt, "friend of Ann"), nullopt);
    EXPECT_EQ(ContextDraft::make(nullopt, nullopt, "designer", nullopt), "Designer");
    EXPECT_EQ(ContextDraft::make(nullopt, "Sam", "Designer", "friend of Ann"),
              "Known through Sam \u00B7 Designer");
    EXPECT_EQ(ContextDraft::make(nullopt, nullopt, nullopt, "Acme"), "Works at Acme");
    EXPECT_EQ(ContextDraft::make("  ", "", nullopt, nullopt), nullopt);
    // Full upper-casing may lengthen the first character.
    EXPECT_EQ(ContextDraft::make(nullopt, nullopt, "\u00DFtudio", nullopt), "SStudio");
}

TEST(ContextWords, BuildersAndTypographicQuotes) {
    EXPECT_EQ(ContextWords::ask("Ann"), "How do you know Ann?");
    EXPECT_EQ(ContextWords::label("Ann"), "How you know Ann");
    EXPECT_EQ(ContextWords::stepTitle(2, 3), "New person \u00B7 2 of 3");
    EXPECT_EQ(ContextWords::searchHit("met"), "Context: met");
    // The apostrophe must be the typographic one, U+2019; a plain one would fail the comparison.
    EXPECT_EQ(
        ContextWords::movedLine("Ann", "Acme"),
        "Ann\u2019s Company reads like a note. Move to Context keeps it as how you know Ann, and Company "
        "takes Acme.");
    EXPECT_EQ(ContextWords::wouldMove("new", "old"), "new \u00B7 old moves to how you know them");
    EXPECT_NE(ContextWords::draftHint.find("\u2019"), std::string_view::npos);
}

// Supplies only the full map, so the one-person lookup used in the test comes from the base class
// and reads through contexts(). Writes are ignored; tests fill stored directly.
class MapRepository : public ContextRepository {
public:
    std::map<std::string, PersonContext> stored;
    bool fail = false;
    std::map<std::string, PersonContext> contexts() override {
        if (fail) throw std::runtime_error("store unavailable");
        return stored;
    }
    void setContext(const std::optional<std::string>&, const std::string&) override {}
};

TEST(PersonContext, RepositoryReadsOnePersonsLine) {
    MapRepository repository;
    EXPECT_EQ(repository.context("p1"), nullopt);
    repository.stored["p1"] = PersonContext{"met at the gym", Date::since1970(0)};
    EXPECT_EQ(repository.context("p1"), "met at the gym");
    EXPECT_EQ(repository.context("p2"), nullopt);
    // A failing store must surface as an error, even though "p1" has a line; returning none would
    // look like a person without context.
    repository.fail = true;
    EXPECT_THROW(repository.context("p1"), std::runtime_error);
}

// The date is written as ISO 8601 text in UTC. Both keys are required when decoding, so a line
// without its date is refused.
TEST(PersonContext, CodesBothKeys) {
    PersonContext context{"met at the gym", Date::since1970(1709622489)};
    EXPECT_EQ(json::encode(context), R"({"setAt":"2024-03-05T07:08:09Z","text":"met at the gym"})");
    EXPECT_EQ(json::decode(json::encode(context)).get<PersonContext>(), context);
    EXPECT_THROW(json::decode(R"({"text":"x"})").get<PersonContext>(), json::JsonError);
    EXPECT_THROW(json::decode(R"({"setAt":"2024-03-05T07:08:09Z"})").get<PersonContext>(), json::JsonError);
}

}  // namespace context_line_test
}  // namespace plimsy
