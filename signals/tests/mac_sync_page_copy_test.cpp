/*
 * Checks the sentences on the Mac's sync page and the state shown at its foot. The first tests
 * compare text about the kept copy, the age of a sync and the Wi-Fi pairing. The last one runs
 * MacSyncFoot::make through a status that is changed step by step, to fix which message wins when
 * several apply. Every time is measured against a given present, never the real clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "signals/synchost/mac_sync_page_copy.h"

using namespace plimsy;

namespace mac_sync_page_copy_test {

const std::string zone = "America/New_York";

// Seconds can be set because the age texts change at exact minute and hour edges.
Date at(int day, int hour, int minute, int second = 0) {
    return dateFromCivil({{2026, 3, day}, hour, minute, second}, zone);
}

// Fills in only the two mirror counts; the rest of the status keeps its defaults.
MacSyncStatus mirrorOf(std::int64_t people, std::int64_t placements) {
    MacSyncStatus status;
    status.mirror.people = people;
    status.mirror.placements = placements;
    return status;
}

// With 120 people and 120 placements the second number would say nothing new and is left out. With
// 131 it appears together with the reason why it is larger.
TEST(MacSyncMirrorLines, KeptNamesPlacementsOnlyWhenTheyOutnumberPeople) {
    EXPECT_EQ(
        MacSyncMirrorLines::kept(mirrorOf(120, 120), "en_US"),
        "This Mac keeps a copy of 120 people you placed on your iPhone, so a new iPhone can be restored "
        "from it.");
    EXPECT_EQ(MacSyncMirrorLines::kept(mirrorOf(120, 131), "en_US"),
              "This Mac keeps a copy of 120 people you placed on your iPhone \u00B7 131 placements, as some "
              "people are placed as multiple relationship types. A new iPhone can be restored from it.");
    // Compares the first 24 characters, up to and including the space after "placed": the grouped
    // number and the opening words, not the rest of the sentence.
    EXPECT_EQ(MacSyncMirrorLines::onlyOnPhone(1234, "en_US").substr(0, 24), "1,234 people you placed ");
    EXPECT_EQ(MacShellCopy::cardsOnlyOnThisIPhone(1234, "en_US"), "Cards only on this iPhone: 1,234");
}

// Minutes are rounded down: 59 seconds is "just now", 60 is "1 min ago", and 59 minutes 59 seconds
// is still "59 min ago". A full hour switches to the clock time, an earlier day adds the weekday,
// and eight days back leaves just the date.
TEST(MacShellCopy, AgoAndTheWiFiLine) {
    const Date now = at(20, 15, 0);  // a Friday
    struct Case {
        Date date;
        std::string expected;
    } cases[] = {
        {at(20, 14, 59, 1), "just now"},  {at(20, 15, 5), "just now"},  // ahead of now
        {at(20, 14, 59), "1 min ago"},    {at(20, 14, 0, 1), "59 min ago"}, {at(20, 14, 0), "2:00 PM"},
        {at(19, 23, 30), "Thu 11:30 PM"}, {at(12, 9, 5), "Mar 12"},
    };
    for (const auto& c : cases) EXPECT_EQ(MacShellCopy::ago(c.date, now, zone), c.expected);

    // The same status is filled in stage by stage, so the order of these checks matters: unpaired,
    // paired without a sync, then synced ten minutes before now.
    MacSyncStatus status;
    EXPECT_EQ(MacShellCopy::yourIPhoneLine(status, now, zone), "Not paired on this Wi-Fi.");
    status.paired = true;
    EXPECT_EQ(MacShellCopy::yourIPhoneLine(status, now, zone),
              "Paired \u00B7 not synced yet \u00B7 your own Wi-Fi.");
    status.lastSyncAt = at(20, 14, 50);
    EXPECT_EQ(MacShellCopy::yourIPhoneLine(status, now, zone),
              "Paired \u00B7 synced 10 min ago \u00B7 your own Wi-Fi.");
}

}  // namespace mac_sync_page_copy_test

#include "signals/shell/first_open.h"

namespace mac_sync_page_copy_test {

// The expected values list title, detail, hint, four flags and the problem's words. The flags
// follow the same order as on the status card: paired, by AirDrop only, access prompt, other
// problem.
TEST(MacSyncFoot, UnpairedAirDropAndWiFiCases) {
    using FDA = FullDiskAccess::State;
    const Date now = at(20, 15, 0);
    // Fixes the present, zone and locale and passes no sent date or contact count, so the AirDrop
    // case can only say "Not sent yet".
    auto foot = [&](std::optional<MacSyncStatus> sync, FDA access, bool airDrop, std::int64_t waiting,
                    bool declined) {
        return MacSyncFoot::make(sync, access, airDrop, std::nullopt, std::nullopt, waiting, now, zone,
                                 declined, "en_US");
    };
    EXPECT_EQ(foot(std::nullopt, FDA::missing, false, 0, false),
              (MacSyncFoot{"Not paired yet", {}, {}, false, false, false, false, {}}));
    EXPECT_EQ(foot(MacSyncStatus(), FDA::granted, true, 0, false),
              (MacSyncFoot{"Paired with your iPhone", "Not sent yet", {}, true, true, false, false, {}}));

    MacSyncStatus paired;
    paired.paired = true;
    // Three changes are waiting, yet the detail says "Not synced yet": a missing first sync comes
    // before the waiting count. The hint to open the phone app is still given, and Wi-Fi pairing
    // again wins over AirDrop.
    EXPECT_EQ(foot(paired, FDA::granted, true, 3, false), (MacSyncFoot{"Paired with your iPhone",
                                                                       "Not synced yet",
                                                                       "Open Plimsy on your iPhone.",
                                                                       true,
                                                                       false,
                                                                       false,
                                                                       false,
                                                                       {}}));
    paired.lastSyncAt = at(20, 14, 50);
    // Set on the shared status, so each check from here on, including those on its copies, starts
    // from a failed read.
    paired.cantRead = SyncReadProblem::other;
    // While the phone's pulls are refused, the last sync is not said as if all were well.
    EXPECT_EQ(
        foot(paired, FDA::granted, false, 1234, false),
        (MacSyncFoot{"Not syncing \u00B7 this Mac couldn't be read", "1,234 changes waiting",
                     "Open Plimsy on your iPhone.", true, false, false, true, MacSyncCopy::cantReadOther}));
    // A cause the user can mend is said in its own words.
    MacSyncStatus full = paired;
    // Set on a copy, so that the later checks on the shared status still run without these words.
    full.cantReadWords = "Plimsy for Mac can't read Messages or calls: the folder /w is out of space.";
    EXPECT_EQ(foot(full, FDA::granted, false, 0, false).otherProblemWords, *full.cantReadWords);
    // Changes the state folder did not take are never shown as only waiting.
    MacSyncStatus unsaved = paired;
    // Five changes are waiting in this check, but the detail names the folder instead of the
    // count.
    unsaved.mirrorNotSavedIn = "/home/u/.local/state/plimsy";
    EXPECT_EQ(foot(unsaved, FDA::granted, false, 5, false).detail,
              "Not saved: can't write to /home/u/.local/state/plimsy");
    // Missing access asks unless declined; the prompt wins over the other problem.
    EXPECT_TRUE(foot(paired, FDA::missing, false, 0, false).accessPrompt);
    EXPECT_FALSE(foot(paired, FDA::missing, false, 0, false).otherProblem);
    // Declining turns the prompt off even though access is still missing.
    EXPECT_FALSE(foot(paired, FDA::missing, false, 0, true).accessPrompt);
    // With nothing waiting there is no detail at all; the sync at 14:50 is not offered in its
    // place while reads fail.
    EXPECT_EQ(foot(paired, FDA::granted, false, 0, false).detail, std::nullopt);
}

}  // namespace mac_sync_page_copy_test
