/*
 * Fixes the exact wording of the reconnect screens: toasts, counts, pills, box rows and prompt
 * labels. Most checks pass plain values or a hand-filled status to a function and compare the
 * whole string, so changing a separator or a plural breaks them. Days arrive as text and are
 * formatted with the New York zone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/outreach/reconnect_everywhere_words.h"
#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace reconnect_everywhere_words_test {

namespace W = ReconnectEverywhereWords;
using reconnecttest::kNewYork;

// Names of people and topics in running text are wrapped in U+2068 and U+2069, which isolate their
// direction, so a right-to-left name can't reorder the words around it. Zero or negative minutes
// since the sync both read as just now. The article before a topic follows its first letter: "an"
// for Alumni and Old team, "a" for gone.
TEST(ReconnectEverywhereWordsTest, CountsAndToasts) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {W::days(0), "0 days"},
        {W::days(1), "1 day"},
        {W::snoozed("Ann", 7), "\u2068Ann\u2069 snoozed for 7 days"},
        {W::noAnswerToast("Ann"), "Called \u00b7 no answer \u00b7 \u2068Ann\u2069"},
        {W::triedToast(2, "Alumni", "Mar 9"),
         "Tried 2\u00d7 \u00b7 \u2068Alumni\u2069 \u00b7 due again Mar 9"},
        {W::triedMany(1), "Marked tried on 1 topics"},
        {W::addedToTopics(1, {"A", "B"}), "1 person added to A, B"},
        {W::addedToTopics(0, {"A"}), "0 people added to A"},
        {W::possibleTries(1), "1 possible try \u00b7 Review"},
        {W::dueAgainAfter(1), "Due again after 1 days"},
        {W::clockLine(0), "The clock is your iPhone's \u00b7 synced just now"},
        {W::clockLine(-3), "The clock is your iPhone's \u00b7 synced just now"},
        {W::clockLine(5), "The clock is your iPhone's \u00b7 synced 5 min ago"},
        {W::sideA11y(ReconnectSide::business, 1), "Business, 1 person"},
        {W::pager(ReconnectRowGroup::nextSevenDays, 2, 5), "Next 7 days \u00b7 2 of 5"},
        {W::linkedInOnly(""), "LinkedIn only"},
        {W::linkedInOnly("Acme"), "LinkedIn only \u00b7 Acme"},
        {W::macSaw(MacSawKind::call, "Ann", "Mar 2", "Alumni"),
         "Mac saw: called \u2068Ann\u2069 Mar 2 \u00b7 count as an \u2068Alumni\u2069 try?"},
        {W::macSaw(MacSawKind::text, "Ann", "Mar 2", "Old team"),
         "Mac saw: texted \u2068Ann\u2069 Mar 2 \u00b7 count as an \u2068Old team\u2069 try?"},
        {W::macSaw(MacSawKind::text, "Ann", "Mar 2", "gone"),
         "Mac saw: texted \u2068Ann\u2069 Mar 2 \u00b7 count as a \u2068gone\u2069 try?"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(ReconnectEverywhereWordsTest, StripCountsKeepZeroParts) {
    // Only two numbers are set; the others stay at zero and must still be written, so the line
    // always has the same parts.
    OutreachStrip strip("alumni");
    strip.people = 1;
    strip.dueAgain = 1;
    EXPECT_EQ(W::stripCounts(strip),
              "1 person \u00b7 1 due again \u00b7 0 not tried yet \u00b7 0 waiting \u00b7 0 done");
}

TEST(ReconnectEverywhereWordsTest, DaysPillsAndBoxRows) {
    EXPECT_EQ(W::day("2026-03-02", kNewYork), "Mar 2");
    // A day that can't be parsed is shown as it stands instead of failing.
    EXPECT_EQ(W::day("soon", kNewYork), "soon");

    OutreachStatus status;
    status.subject = "p:1";
    status.topic = "alumni";
    EXPECT_EQ(W::pill("Alumni", status, kNewYork), "\u2197 Alumni \u00b7 not yet");
    EXPECT_EQ(W::boxRow(status, kNewYork), "not tried yet");
    // Without tries a done status is just "Done"; once there are tries, as further down, the word
    // is added after them.
    status.done = true;
    EXPECT_EQ(W::boxRow(status, kNewYork), "Done");

    // Two tries, the last on 2 March, and due again on the 9th. The pill leaves out the due date,
    // which only the box row has room for.
    status =
        OutreachStatus{"p:1", "alumni", 2, "2026-03-02", false, "2026-03-09", OutreachGroup::waiting, {}};
    EXPECT_EQ(W::pill("Alumni", status, kNewYork), "\u2197 Alumni \u00b7 tried 2\u00d7 \u00b7 Mar 2");
    EXPECT_EQ(W::boxRow(status, kNewYork), "tried 2\u00d7 \u00b7 Mar 2 \u00b7 due again Mar 9");
    // The group decides the wording: when due again, "now" replaces the date although one is still
    // set.
    status.group = OutreachGroup::dueAgain;
    EXPECT_EQ(W::boxRow(status, kNewYork), "tried 2\u00d7 \u00b7 Mar 2 \u00b7 due again now");
    // Done wins over the group, which still says due again here.
    status.done = true;
    EXPECT_EQ(W::boxRow(status, kNewYork), "tried 2\u00d7 \u00b7 Mar 2 \u00b7 done");
}

TEST(ReconnectEverywhereWordsTest, PromptTexts) {
    ReconnectCycle weekly;
    weekly.id = "c1";
    weekly.name = "Friends";
    // A single week reads "every week" without a number; the copy below differs only in id and
    // weeks, to show the plural.
    weekly.lostTouchWeeks = 1;
    ReconnectCycle slow = weekly;
    slow.id = "c2";
    slow.lostTouchWeeks = 6;
    OutreachBook book;
    // Only alumni is in the book, so the prompt for chess has no name to look up and falls back to
    // its key, just as an unknown cycle falls back to its id. An empty cycle id means the person
    // was added by hand.
    book.topics["alumni"] = OutreachTopic{"alumni", "Alumni", 7, {}, {}};
    std::vector<ReconnectCycle> cycles{weekly, slow};
    struct Case {
        ReconnectPrompt prompt;
        std::string want;
    } cases[] = {
        {ReconnectPrompt::cycle("c1"), "Friends \u00b7 every week"},
        {ReconnectPrompt::cycle("c2"), "Friends \u00b7 every 6 weeks"},
        {ReconnectPrompt::cycle(""), "Added by hand"},
        {ReconnectPrompt::cycle("gone"), "gone"},
        {ReconnectPrompt::reason("new job"), "new job"},
        {ReconnectPrompt::topic("alumni"), "Alumni"},
        {ReconnectPrompt::topic("chess"), "chess"},
    };
    for (const Case& c : cases) EXPECT_EQ(W::prompt(c.prompt, cycles, book), c.want);
}

TEST(ReconnectEverywhereWordsTest, MacSawKindRawValues) {
    EXPECT_EQ(macSawKindFromRawValue("t"), MacSawKind::text);
    EXPECT_EQ(macSawKindFromRawValue("c"), MacSawKind::call);
    // Only the one-letter raw values are accepted. The lookup returns nothing for others, while
    // decoding JSON throws.
    EXPECT_EQ(macSawKindFromRawValue("text"), std::nullopt);
    EXPECT_EQ(json::encode(nlohmann::json(MacSawKind::call)), "\"c\"");
    EXPECT_THROW(json::decode("\"x\"").get<MacSawKind>(), json::JsonError);
}

}  // namespace reconnect_everywhere_words_test
}  // namespace plimsy
