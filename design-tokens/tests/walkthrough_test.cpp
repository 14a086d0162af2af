// The walk-through model: clamping, the counter, bars, close word and back button.
#include <gtest/gtest.h>

#include "design-tokens/walkthrough.h"

namespace plimsy::PlimsyStyle {
namespace walkthrough_test {

using Kind = WalkthroughKind;

TEST(WalkthroughChromeTest, ClampsAndDerives) {
    // Each row holds the constructor's arguments first, then what the finished object must report
    // after clamping.
    struct Case {
        const char* what;
        int step, count, first;
        Kind kind;
        int wantStep, wantCount, wantFirst;
        const char* kicker;
        std::vector<bool> bars;
        bool isFirst, isLast;
        WalkthroughClose close;
        bool showsBack;
    };
    // Steps count from zero but the kicker counts from one, so step 9 of 4 is clamped to 3 and
    // reads "4 of 4". Being first means standing on the run's own starting step, not on step 0: a
    // run that starts at step 2 is first there, although three bars are filled. Past the first
    // step, setup offers back as its close word, while opt-in keeps done and shows a separate back
    // button.
    const std::vector<Case> cases = {
        {"empty run",
         0,
         0,
         0,
         Kind::setup,
         0,
         1,
         0,
         "Setup \u00B7 1 of 1",
         {true},
         true,
         true,
         WalkthroughClose::cancel,
         false},
        {"beyond the end",
         9,
         4,
         0,
         Kind::setup,
         3,
         4,
         0,
         "Setup \u00B7 4 of 4",
         {true, true, true, true},
         false,
         true,
         WalkthroughClose::back,
         false},
        {"negative step and first",
         -3,
         4,
         -1,
         Kind::optIn,
         0,
         4,
         0,
         "Setup \u00B7 1 of 4",
         {true, false, false, false},
         true,
         false,
         WalkthroughClose::done,
         false},
        {"first after the step",
         1,
         4,
         3,
         Kind::setup,
         1,
         4,
         1,
         "Setup \u00B7 2 of 4",
         {true, true, false, false},
         true,
         false,
         WalkthroughClose::cancel,
         false},
        {"setup past its first step",
         1,
         4,
         0,
         Kind::setup,
         1,
         4,
         0,
         "Setup \u00B7 2 of 4",
         {true, true, false, false},
         false,
         false,
         WalkthroughClose::back,
         false},
        {"opt-in past its first step",
         1,
         4,
         0,
         Kind::optIn,
         1,
         4,
         0,
         "Setup \u00B7 2 of 4",
         {true, true, false, false},
         false,
         false,
         WalkthroughClose::done,
         true},
        {"opt-in starting at step 2",
         2,
         5,
         2,
         Kind::optIn,
         2,
         5,
         2,
         "Setup \u00B7 3 of 5",
         {true, true, true, false, false},
         true,
         false,
         WalkthroughClose::done,
         false},
    };
    for (const Case& c : cases) {
        // The trace names the failing row, since the expectations below share their lines between
        // rows.
        SCOPED_TRACE(c.what);
        const WalkthroughChrome chrome("Setup", c.step, c.count, c.first, c.kind, false);
        EXPECT_EQ(chrome.step(), c.wantStep);
        EXPECT_EQ(chrome.count(), c.wantCount);
        EXPECT_EQ(chrome.first(), c.wantFirst);
        EXPECT_EQ(chrome.kicker(), c.kicker);
        EXPECT_EQ(chrome.bars(), c.bars);
        EXPECT_EQ(chrome.isFirst(), c.isFirst);
        EXPECT_EQ(chrome.isLast(), c.isLast);
        EXPECT_EQ(chrome.close(), c.close);
        EXPECT_EQ(chrome.showsBack(), c.showsBack);
    }
    // Equality works on the clamped values, not on the arguments: step 9 becomes 3, and first 7 is
    // then limited to that step, which gives 3 as well.
    EXPECT_EQ(WalkthroughChrome("Setup", 9, 4, 7, Kind::setup, true),
              WalkthroughChrome("Setup", 3, 4, 3, Kind::setup, true));
}

TEST(WalkthroughChromeTest, WordsAndCloseRawValues) {
    // The words are filled in by position, so the checks below would notice done, cancel and back
    // changing places.
    const WalkthroughWords words{"Done", "Cancel", "Back", "Skip", "Next"};
    EXPECT_EQ(words.word(WalkthroughClose::back), "Back");
    EXPECT_EQ(words.word(WalkthroughClose::done), "Done");
    EXPECT_EQ(walkthroughCloseFromRaw("cancel"), WalkthroughClose::cancel);
    // Raw values are lower case and matched exactly; the display word "Done" is not one of them.
    EXPECT_EQ(walkthroughCloseFromRaw("Done"), std::nullopt);
    EXPECT_EQ(rawValue(WalkthroughClose::back), "back");
}

TEST(WalkthroughChromeTest, EmphasisTakesTheFirstLiteralOccurrence) {
    using Spans = std::vector<EmphasisSpan>;
    // The repeated word finds the same first occurrence again, so the "read" inside "reads" stays
    // plain, and the empty word is skipped.
    EXPECT_EQ(emphasisSpans("read your reads", {"read", "", "read"}),
              (Spans{{"read", true}, {" your reads", false}}));
    // The search is case-sensitive, and a word that is not found leaves the text as one plain
    // span.
    EXPECT_EQ(emphasisSpans("Messages stay here", {"messages"}), (Spans{{"Messages stay here", false}}));
    // Word boundaries do not count: "read" is marked inside "unread", which cuts the text in two.
    EXPECT_EQ(emphasisSpans("unread", {"read"}), (Spans{{"un", false}, {"read", true}}));
    EXPECT_EQ(emphasisSpans("a b", {}), (Spans{{"a b", false}}));
}

}  // namespace walkthrough_test
}  // namespace plimsy::PlimsyStyle
