/*
 * Pins the exact words shown around composing: counts, buttons, the done title and the line under
 * each row. The first two tests call the text functions with plain numbers, and the last one
 * builds rows and reads the line they put together. A changed wording, separator or plural rule
 * therefore has to be changed here as well.
 */
#include "signals/compose/compose_copy.h"

#include <gtest/gtest.h>

#include "signals/compose/compose_row.h"
#include "signals/compose/panel_watch.h"

namespace plimsy {
namespace compose_words_test {

TEST(ComposeWordsTest, CountsFollowTheLocaleOrArePlain) {
    struct Case {
        std::string locale, people, groupLine, header, doneTitle;
    };
    // The same numbers go through both locales, so only the grouping mark differs: 1,234 or 1.234.
    // The last three texts take no locale and must read the same in both rounds. Each count has
    // its own plural, as in 1,234 messages beside 1 person.
    for (const auto& c : std::vector<Case>{
             {"en_US", "1,234 people", "11 people · 1,500 not on this Mac", "1,234 messages · 1 person",
              "1,234 messages sent · 1,000 skipped"},
             {"de_DE", "1.234 people", "11 people · 1.500 not on this Mac", "1.234 messages · 1 person",
              "1.234 messages sent · 1.000 skipped"},
         }) {
        EXPECT_EQ(MacComposeCopy::people(1234, c.locale), c.people);
        EXPECT_EQ(MacComposeCopy::groupLine(11, 1500, c.locale), c.groupLine);
        EXPECT_EQ(MacComposeCopy::header(1234, 1, c.locale), c.header);
        EXPECT_EQ(MacComposeCopy::doneTitle(1234, 1000, c.locale), c.doneTitle);
        EXPECT_EQ(MacComposeCopy::kicker(1234, 2000), "Send in Messages · 1,234 of 2,000");
        EXPECT_EQ(MacComposeCopy::nextIn(1234), "Next in 1,234");
        EXPECT_EQ(MacComposeCopy::seeLabel(1234), "See everyone in message 1,234");
    }
}

TEST(ComposeWordsTest, BuiltTexts) {
    const std::string en = "en_US";
    EXPECT_EQ(MacComposeCopy::people(1, en), "1 person");
    EXPECT_EQ(MacComposeCopy::people(0, en), "0 people");
    // A part that counts 0 is left out along with its separator.
    EXPECT_EQ(MacComposeCopy::groupLine(5, 0, en), "5 people");
    EXPECT_EQ(MacComposeCopy::groupLine(1, 1, en), "1 person · 1 not on this Mac");
    EXPECT_EQ(MacComposeCopy::tagLine(31, 0, en), "Tag · 31 people");
    EXPECT_EQ(MacComposeCopy::header(1, 1, en), "1 message · 1 person");
    EXPECT_EQ(MacComposeCopy::send(1, en), "Send 1 message");
    EXPECT_EQ(MacComposeCopy::send(3, en), "Send 3 messages");
    EXPECT_EQ(MacComposeCopy::separately(1, en), "Send to 1 person separately");
    EXPECT_EQ(MacComposeCopy::separately(14, en), "Send to all 14 separately");
    // With nothing sent the title changes its opening words, but skipped messages are still added.
    EXPECT_EQ(MacComposeCopy::doneTitle(0, 0, en), "Nothing went out from Messages");
    EXPECT_EQ(MacComposeCopy::doneTitle(0, 3, en), "Nothing went out from Messages · 3 skipped");
    EXPECT_EQ(MacComposeCopy::doneTitle(1, 0, en), "1 message sent");
    EXPECT_EQ(MacComposeCopy::dockComposeTooltip(2, en),
              "Compose · 2 · Write to the checked people in the Composer");
    EXPECT_EQ(MacComposeCallbackCounts().line(),
              "will share 0 · did share 0 · did fail or cancelled 0 · app reactivated with no answer 0");
    EXPECT_EQ(MacComposeCopy::cfLines().size(), 10u);
    // These sizes are exact, so a text added to either list needs a new number here, and the
    // callback line has to stay the last one in all().
    EXPECT_EQ(MacComposeCopy::all().size(), 29u);
    EXPECT_EQ(MacComposeCopy::all().back(),
              "will share 2 · did share 1 · did fail or cancelled 0 · app reactivated with no answer 1");
}

TEST(ComposeWordsTest, RowLines) {
    const MacComposePerson ann("a", "Ann", "+1 406 555 0101"), bob("b", "Bob", "bob@x.example"),
        cy("c", "Cy", std::nullopt);
    using Kind = MacComposeRow::Kind;
    struct Case {
        const char* label;
        MacComposeRow row;
        std::string line;
    };
    // The kind is left out for a single row and for a together row of one. The crew line counts 5
    // - 1 person with an address = 4 missing, and an email counts as an address too. Without an
    // address the row points to the iPhone in place of Messages; a WhatsApp row names both the app
    // and the iPhone and leaves out the missing people.
    for (const auto& c : std::vector<Case>{
             {"together of one", {1, Kind::together(), "", {ann}, 1}, "1 person · Messages"},
             {"together of two", {1, Kind::together(), "", {ann, bob}, 2}, "together · 2 people · Messages"},
             {"crew with people not on this Mac",
              {1, Kind::group(MacComposeSource::crew("c1")), "Hikers", {ann, cy}, 5},
              "crew · 5 people · Messages · 4 not on this Mac"},
             {"tag without an address",
              {1, Kind::group(MacComposeSource::tag("golf")), "Everyone in golf", {cy}, 1},
              "tag · 1 person · Send from your iPhone · 1 not on this Mac"},
             {"WhatsApp never counts who is missing",
              {1, Kind::group(MacComposeSource::chat(7)), "Chat", {cy}, 3, MacComposeApp::whatsApp},
              "group chat · 3 people · WhatsApp · Send from your iPhone"},
             {"single", {1, Kind::single(), "", {bob}, 1}, "1 person · Messages"},
         }) {
        EXPECT_EQ(c.row.line("en_US"), c.line) << c.label;
    }
}

}  // namespace compose_words_test
}  // namespace plimsy
