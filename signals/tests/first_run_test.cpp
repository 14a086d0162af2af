// The first run: the gate's screens, their flags, the sidebar foot, "mac-first.json" and the
// first read's progress bar.
#include <gtest/gtest.h>

#include <string>

#include "signals/firstrun/mac_first.h"
#include "signals/firstrun/mac_first_copy.h"
#include "tools/testsupport/test_support.h"

using namespace plimsy;

namespace first_run_test {
using Access = FullDiskAccess::State;
using Screen = MacFirstScreen;
}  // namespace first_run_test

TEST(MacFirstGate, SevenRows) {
    using first_run_test::Access;
    using first_run_test::Screen;
    struct Case {
        MacFirstFacts facts;
        Screen screen;
    };
    // The initialisers fill MacFirstFacts by position, so reordering its fields would change what
    // these rows mean. Where both leading flags are false, a true last flag gives alone even with
    // access granted; with it false, missing access gives access and nothingToRead gives reading.
    // Either leading flag gives today while access is missing, whereas the first flag with granted
    // access gives todayFirstOpen.
    const Case cases[] = {
        {{false, true, Access::missing, false, false}, Screen::today},
        {{true, false, Access::missing, true, false}, Screen::today},
        {{true, false, Access::granted, false, false}, Screen::todayFirstOpen},
        {{false, false, Access::missing, true, false}, Screen::access},
        {{false, false, Access::missing, false, true}, Screen::alone},
        {{false, false, Access::nothingToRead, false, false}, Screen::reading},
        {{false, false, Access::granted, true, true}, Screen::alone},
    };
    for (const auto& c : cases) EXPECT_EQ(MacFirstGate::screen(c.facts), c.screen);
}

TEST(MacFirstScreens, FlagsSheetCardAndFoot) {
    using first_run_test::Screen;
    EXPECT_TRUE(MacFirstScreens::isUnpaired(Screen::alone));
    EXPECT_FALSE(MacFirstScreens::isUnpaired(Screen::todayFirstOpen));
    EXPECT_TRUE(MacFirstScreens::showsSheet(Screen::reading));
    EXPECT_FALSE(MacFirstScreens::showsSheet(Screen::alone));
    EXPECT_FALSE(MacFirstScreens::showsShell(Screen::todayFirstOpen));
    EXPECT_TRUE(MacFirstScreens::navigates(Screen::today));
    // The sheet depends on the page as well: reading has one on home and none on people, and alone
    // has none even on home.
    EXPECT_EQ(MacFirstScreens::sheet(Screen::reading, MacPage::home), Screen::reading);
    EXPECT_EQ(MacFirstScreens::sheet(Screen::reading, MacPage::people), std::nullopt);
    EXPECT_EQ(MacFirstScreens::sheet(Screen::alone, MacPage::home), std::nullopt);

    MacFirstState state;
    EXPECT_TRUE(state.showsCard(Screen::alone));
    EXPECT_FALSE(state.showsCard(Screen::reading));
    // A dismissal outranks the screen, since alone showed the card with a fresh state just above.
    state.cardDismissed = true;
    EXPECT_FALSE(state.showsCard(Screen::alone));

    EXPECT_EQ(
        MacFirstFoot::make(Screen::access),
        (MacFirstFoot{"Not set up yet", "On Home: turn on Full Disk Access, or choose Not now.", false}));
    EXPECT_EQ(MacFirstFoot::make(Screen::reading), (MacFirstFoot{"Reading\u2026", "Counts only.", false}));
    EXPECT_EQ(MacFirstFoot::make(Screen::alone),
              (MacFirstFoot{"Unsorted \u00b7 A to Z", std::nullopt, true}));
    EXPECT_EQ(MacFirstFoot::make(Screen::today), std::nullopt);
    EXPECT_EQ(MacFirstRules::formURL().rfind("https://", 0), 0u);
}

TEST(MacFirstStore, ExactFileAndLenientReading) {
    plimsy::testing::ScratchDir dir;
    const MacFirstStore store = MacFirstStore::beside(dir / "deep" / "high-water.json");
    // Nothing has been written and the test never makes the deep folder, so a missing file must
    // read as the default state and the store itself has to create the folder.
    EXPECT_EQ(store.load(), MacFirstState{});
    MacFirstState state;
    state.readingDone = true;
    store.save(state);
    // The whole text is compared, so key order, the lack of spaces and the writing of false flags
    // are all part of the format.
    EXPECT_EQ(plimsy::testing::readText(dir / "deep" / "mac-first.json"),
              R"({"accessDeclined":false,"cardDismissed":false,"readingDone":true})");
    EXPECT_EQ(store.load(), state);

    // Fields are read one by one: the string in cardDismissed falls back to false and the unknown
    // key is passed over, while readingDone still counts.
    plimsy::testing::writeText(store.url(), R"({"readingDone": true, "cardDismissed": "yes", "other": 1})");
    EXPECT_EQ(store.load(), state);
    plimsy::testing::writeText(store.url(), "[true]");
    EXPECT_EQ(store.load(), MacFirstState{});
}

TEST(MacFirstReading, Fraction) {
    MacFirstReading reading;
    EXPECT_EQ(reading.fraction(), 0.0);
    reading.groupChats = 3;
    EXPECT_EQ(reading.fraction(), 0.25);
    // A count adds a quarter once it is set, whatever its value: the 3 above gave 0.25, and these
    // two, one of them 0, bring it to 0.75. Quarters are exact in binary, so comparing doubles
    // with EXPECT_EQ holds.
    reading.contacts = 1;
    reading.textedThisYear = 0;
    EXPECT_EQ(reading.fraction(), 0.75);
    MacFirstReading done;
    // The done flag gives 1.0 by itself, with no counts set.
    done.done = true;
    EXPECT_EQ(done.fraction(), 1.0);
}

TEST(MacFirstCopy, StyledTextsReadAsThePlainOnes) {
    // Joins the runs with nothing between them, so a space lost or doubled where a run splits
    // shows up as a difference.
    auto plain = [](const MacStyledText& text) {
        std::string out;
        for (const auto& run : text) out += run.text;
        return out;
    };
    EXPECT_EQ(plain(MacFirstCopy::accessOneStyled()), MacFirstCopy::accessOne);
    EXPECT_EQ(plain(MacFirstCopy::accessTwoStyled()), MacFirstCopy::accessTwo);
    EXPECT_EQ(plain(MacFirstCopy::cardBodyStyled()), MacFirstCopy::cardBody);
    EXPECT_TRUE(MacFirstCopy::cardBodyStyled()[1].emphasised);
}
