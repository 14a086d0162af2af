// The first-open walk-through, the sidebar's sync foot, the source line and the Me rows.
#include <gtest/gtest.h>

#include "signals/shell/first_open.h"

using namespace plimsy;

namespace first_open_test {

using S = MacStepState;
using FDA = FullDiskAccess::State;
// Passed explicitly, so the expected day and time do not depend on the time zone of the machine
// running the test.
const std::string zone = "America/New_York";

// The expected states are in the order pair, head start, sync. The first unfinished step is
// current and later unfinished ones wait, but a later step can be done before an earlier one: with
// access granted and no pairing, the row reads current, done, waiting.
TEST(FirstOpenSteps, StepStates) {
    struct Case {
        const char* what;
        MacFirstOpenSteps steps;
        std::array<S, 3> expected;
        bool showsAirDrop;
        bool skipped;
    };
    // The head start is done once access is no longer missing or was declined. The sync step ends
    // either way: by a sent file with sync off, or by a finished sync with nothing to send.
    // AirDrop is offered when the phone was paired by it and sync is off or did not reach the
    // phone; while sync still waits for the phone, the offer stays hidden.
    const Case cases[] = {
        {"fresh start",
         {FDA::missing, false, false, MacSyncOnboarding::off(), MacSendState::nothingToSend, false},
         {S::current, S::waiting, S::waiting},
         false,
         false},
        {"declined before pairing",
         {FDA::missing, false, false, MacSyncOnboarding::off(), MacSendState::nothingToSend, true},
         {S::current, S::done, S::waiting},
         false,
         true},
        {"declined, then paired by AirDrop",
         {FDA::missing, true, false, MacSyncOnboarding::off(), MacSendState::nothingToSend, true},
         {S::done, S::done, S::current},
         true,
         true},
        {"syncing counts as paired",
         {FDA::missing, false, true, MacSyncOnboarding::syncing(), MacSendState::nothingToSend, false},
         {S::done, S::current, S::waiting},
         false,
         false},
        {"not reached is not paired",
         {FDA::granted, false, true, MacSyncOnboarding::notReached({}), MacSendState::ready, false},
         {S::current, S::done, S::waiting},
         false,
         false},
        {"not reached offers AirDrop when paired by it",
         {FDA::granted, true, true, MacSyncOnboarding::notReached({}), MacSendState::ready, false},
         {S::done, S::done, S::current},
         true,
         false},
        {"waiting with the controller built hides AirDrop",
         {FDA::granted, true, true, MacSyncOnboarding::waiting(), MacSendState::ready, false},
         {S::done, S::done, S::current},
         false,
         false},
        {"nothing to read needs no read",
         {FDA::nothingToRead, true, false, MacSyncOnboarding::off(), MacSendState::sent, false},
         {S::done, S::done, S::done},
         true,
         false},
        {"synced",
         {FDA::granted, false, true, MacSyncOnboarding::synced(3), MacSendState::nothingToSend, false},
         {S::done, S::done, S::done},
         false,
         false},
    };
    for (const auto& c : cases) {
        // The row's name is printed on failure, and EXPECT lets the remaining rows run.
        EXPECT_EQ(c.steps.all(), c.expected) << c.what;
        EXPECT_EQ(c.steps.showsAirDrop, c.showsAirDrop) << c.what;
        EXPECT_EQ(c.steps.headStartSkipped, c.skipped) << c.what;
    }
    // A finished sync is enough even without a count, and the second argument is enough even with
    // sync off. A sync still running, without that argument, does not show the shell.
    EXPECT_TRUE(MacShellGate::showsShell(MacSyncOnboarding::synced(std::nullopt), false));
    EXPECT_TRUE(MacShellGate::showsShell(MacSyncOnboarding::off(), true));
    EXPECT_FALSE(MacShellGate::showsShell(MacSyncOnboarding::syncing(), false));
}

TEST(SyncFoot, UnpairedAndPairedByAirDrop) {
    const Date now = dateFromCivil({{2026, 3, 10}, 15, 5, 0}, zone);
    // The arguments of make are, in order, the sync status, the access state, whether AirDrop
    // paired the phone, when a file was last sent, its contact count, the number of waiting
    // changes, now, the zone, whether access was declined and, optionally, the locale.
    auto none =
        MacSyncFoot::make(std::nullopt, FDA::missing, false, std::nullopt, std::nullopt, 0, now, zone, false);
    EXPECT_EQ(none,
              (MacSyncFoot{"Not paired yet", std::nullopt, std::nullopt, false, false, false, false, {}}));

    // Access is missing here as in the unpaired case, yet that foot raised no flag and this one
    // raises two. The locale is fixed because it decides the grouping in 1,204 and the form of the
    // time.
    auto airDrop =
        MacSyncFoot::make(MacSyncStatus{}, FDA::missing, true, now, 1204, 0, now, zone, false, "en_US");
    EXPECT_EQ(airDrop, (MacSyncFoot{"Paired with your iPhone",
                                    "Sent Tue 3:05 PM \u00b7 1,204 contacts",
                                    std::nullopt,
                                    true,
                                    true,
                                    false,
                                    false,
                                    {}}));
    // Paired but with no send time: the detail says so instead of staying empty.
    EXPECT_EQ(
        MacSyncFoot::make(std::nullopt, FDA::granted, true, std::nullopt, std::nullopt, 0, now, zone, false)
            .detail,
        "Not sent yet");
}

TEST(SyncFoot, PairedByWiFi) {
    const Date now = dateFromCivil({{2026, 3, 10}, 15, 5, 0}, zone);
    MacSyncStatus sync;
    sync.paired = true;
    // lastSyncAt is still unset, so "Not synced yet" wins over both the send time with its 3
    // contacts and the 4 waiting changes.
    auto fresh = MacSyncFoot::make(sync, FDA::granted, true, now, 3, 4, now, zone, false);
    EXPECT_EQ(fresh, (MacSyncFoot{"Paired with your iPhone",
                                  "Not synced yet",
                                  "Open Plimsy on your iPhone.",
                                  true,
                                  false,
                                  false,
                                  false,
                                  {}}));

    // 300 seconds back gives "5 min ago". With no changes waiting, the detail is absent rather
    // than an empty string.
    sync.lastSyncAt = now.adding(-300);
    auto synced =
        MacSyncFoot::make(sync, FDA::granted, false, std::nullopt, std::nullopt, 0, now, zone, false);
    EXPECT_EQ(synced.title, "Synced \u00b7 5 min ago");
    EXPECT_EQ(synced.detail, std::nullopt);
    // Only the number follows the locale: 2300 is grouped as 2.300 in German while the words stay
    // English.
    EXPECT_EQ(MacSyncFoot::make(sync, FDA::granted, false, std::nullopt, std::nullopt, 2300, now, zone, false,
                                "de_DE")
                  .detail,
              "2.300 changes waiting");

    struct Case {
        FDA access;
        bool declined;
        std::optional<SyncReadProblem> cantRead;
        bool prompt;
        bool other;
    };
    // The prompt shows when access is missing and not declined, or when the sync's own read failed
    // for lack of access although the state says granted. Another read problem shows only when
    // there is no prompt, as the last row proves: it has both causes and raises the prompt alone.
    const Case cases[] = {
        {FDA::missing, false, std::nullopt, true, false},
        {FDA::missing, true, SyncReadProblem::other, false, true},
        {FDA::granted, false, SyncReadProblem::fullDiskAccess, true, false},
        {FDA::granted, false, SyncReadProblem::other, false, true},
        {FDA::missing, false, SyncReadProblem::other, true, false},
    };
    for (const auto& c : cases) {
        // The status is shared by all rows and keeps its pairing and last sync time from above;
        // assigning nullopt clears the previous row's problem.
        sync.cantRead = c.cantRead;
        auto foot =
            MacSyncFoot::make(sync, c.access, false, std::nullopt, std::nullopt, 0, now, zone, c.declined);
        EXPECT_EQ(foot.accessPrompt, c.prompt);
        EXPECT_EQ(foot.otherProblem, c.other);
        EXPECT_FALSE(foot.readButton);
    }
}

TEST(SourceLineAndMeRows, Values) {
    MacSources all;
    all.messages = "/chat.db";
    all.calls = "/calls.storedata";
    all.addressBooks = {{"/book.abcddb", "abc123"}};
    // With nothing to read the line stays at its default, even though every source is present.
    EXPECT_EQ(MacSourceLine::from(std::nullopt, all, FDA::nothingToRead), MacSourceLine{});
    // The first four flags are Messages, Calls, Contacts and access, the order in which words()
    // prints them.
    EXPECT_EQ(MacSourceLine::from(std::nullopt, all, FDA::granted),
              (MacSourceLine{true, true, true, true, false}));
    EXPECT_EQ(MacSourceLine::from(std::nullopt, MacSources{}, FDA::granted),
              (MacSourceLine{false, false, false, true, false}));
    // What a read actually found takes precedence: Messages and Calls are ticked although the
    // source list is empty and access is missing.
    auto fromRead =
        MacSourceLine::from(HeadStartBundle::Sources{true, true, false}, MacSources{}, FDA::missing);
    EXPECT_EQ(fromRead.words(),
              "Messages \u2713 \u00b7 Calls \u2713 \u00b7 Contacts \u2717 \u00b7 Full Disk Access \u2717");

    EXPECT_EQ(meRows(false), (std::vector<MacMeRow>{MacMeRow::cards, MacMeRow::sync, MacMeRow::about}));
    // The argument adds one row to the three above; only the count is checked here.
    EXPECT_EQ(meRows(true).size(), 4u);
    EXPECT_EQ(title(MacMeRow::requestBeta), "Request the iPhone beta");
    EXPECT_EQ(title(MacMeRow::sync), "iPhone & sync");
    EXPECT_EQ(macMeRowFromRawValue("requestBeta"), MacMeRow::requestBeta);
    // An unmatched name gives nullopt rather than a default row, and the match is exact: a capital
    // letter is enough to miss.
    EXPECT_EQ(macMeRowFromRawValue("Cards"), std::nullopt);
}

}  // namespace first_open_test
