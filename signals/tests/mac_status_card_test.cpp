/*
 * Checks the wording and flags that tell a Mac user how their iPhone is paired, then the sentences
 * that count what a sync changed. The table test feeds pairing, access and sending facts to
 * MacStatusCard::make and compares whole cards. The later tests call the text functions directly,
 * so a wrong line can be told from a wrong choice of line. Clock, time zone and, where numbers are
 * grouped, locale are passed in, which keeps the expected strings the same on any machine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "signals/synchost/mac_status_card.h"
#include "signals/synchost/mac_sync_copy.h"

using namespace plimsy;

namespace mac_status_card_test {

using FDA = FullDiskAccess::State;

// The expected clock times and weekdays below are written for this zone; another zone would shift
// both.
const std::string zone = "America/New_York";

// Builds a local time in March 2026, where the 20th is a Friday. The weekday names and the "Mar
// 12" text in the expectations rest on that month.
Date at(int day, int hour, int minute) {
    return dateFromCivil({{2026, 3, day}, hour, minute, 0}, zone);
}

// A status paired over Wi-Fi. An empty lastSyncAt means it has never synced, and leaving out
// cantRead means that no read problem was reported.
MacSyncStatus paired(std::optional<Date> lastSyncAt, std::optional<SyncReadProblem> cantRead = std::nullopt) {
    MacSyncStatus status;
    status.paired = true;
    status.lastSyncAt = lastSyncAt;
    status.cantRead = cantRead;
    return status;
}

// Each row is one full set of inputs with the whole card it must give. The four flags that end a
// card are, by the rows: paired at all, paired by AirDrop alone, ask for disk access, and show
// another read problem.
TEST(MacStatusCard, Table) {
    // The fixed present decides how a sync time is written: 9:05 on this same day needs only the
    // clock, while the 12th, eight days back, gets its date as well. The sent line takes no
    // present time and names the weekday even for today.
    const Date now = at(20, 15, 0);  // a Friday afternoon
    const Date sent = at(20, 9, 5);
    // The row order is not the argument order of make, which takes sentAt, contacts, now and zone
    // before declined. Keep the two apart when adding a field.
    struct Case {
        const char* what;
        bool airDrop;
        std::optional<MacSyncStatus> sync;
        FDA access;
        bool declined;
        std::optional<Date> sentAt;
        std::optional<std::int64_t> contacts;
        MacStatusCard expected;
    };
    // Wi-Fi pairing wins over AirDrop: with both, the card speaks of syncing and ignores the sent
    // date and the count of 5. With neither, sent data is ignored too. The access flag is set when
    // access is missing, or when a read was refused although access shows as granted, unless the
    // user declined. The other-problem flag is set only where the access flag is not, so a missing
    // access with problem "other" sets the access flag alone, and declining it lets the other
    // problem through.
    const std::vector<Case> cases = {
        {"nothing paired",
         false,
         std::nullopt,
         FDA::granted,
         false,
         sent,
         3,
         {"Not paired yet", "", false, false, false, false}},
        {"unpaired status, no AirDrop",
         false,
         MacSyncStatus(),
         FDA::missing,
         false,
         std::nullopt,
         std::nullopt,
         {"Not paired yet", "", false, false, false, false}},
        {"AirDrop, never sent",
         true,
         std::nullopt,
         FDA::granted,
         false,
         std::nullopt,
         std::nullopt,
         {"Paired with your iPhone", "Not sent yet", true, true, false, false}},
        {"AirDrop, sent",
         true,
         MacSyncStatus(),
         FDA::missing,
         false,
         sent,
         1284,
         {"Paired with your iPhone", "Sent Fri 9:05 AM \u00B7 1,284 contacts", true, true, false, false}},
        {"AirDrop, sent to one",
         true,
         std::nullopt,
         FDA::granted,
         false,
         sent,
         1,
         {"Paired with your iPhone", "Sent Fri 9:05 AM \u00B7 1 contact", true, true, false, false}},
        {"AirDrop, count unknown",
         true,
         std::nullopt,
         FDA::granted,
         false,
         at(19, 23, 30),
         std::nullopt,
         {"Paired with your iPhone", "Sent Thu 11:30 PM", true, true, false, false}},
        {"Wi-Fi paired, never synced",
         true,
         paired(std::nullopt),
         FDA::granted,
         false,
         sent,
         5,
         {"Paired with your iPhone", "Not synced yet", true, false, false, false}},
        {"synced today",
         false,
         paired(at(20, 9, 5)),
         FDA::granted,
         false,
         std::nullopt,
         std::nullopt,
         {"Paired with your iPhone", "Last synced 9:05 AM", true, false, false, false}},
        {"access missing",
         false,
         paired(at(12, 8, 0)),
         FDA::missing,
         false,
         std::nullopt,
         std::nullopt,
         {"Paired with your iPhone", "Last synced Mar 12, 8:00 AM", true, false, true, false}},
        {"access missing, declined",
         false,
         paired(std::nullopt),
         FDA::missing,
         true,
         std::nullopt,
         std::nullopt,
         {"Paired with your iPhone", "Not synced yet", true, false, false, false}},
        {"declined, other read problem",
         false,
         paired(std::nullopt, SyncReadProblem::other),
         FDA::missing,
         true,
         std::nullopt,
         std::nullopt,
         {"Paired with your iPhone", "Not synced yet", true, false, false, true}},
        {"declined, access problem",
         false,
         paired(std::nullopt, SyncReadProblem::fullDiskAccess),
         FDA::missing,
         true,
         std::nullopt,
         std::nullopt,
         {"Paired with your iPhone", "Not synced yet", true, false, false, false}},
        {"missing, other read problem",
         false,
         paired(std::nullopt, SyncReadProblem::other),
         FDA::missing,
         false,
         std::nullopt,
         std::nullopt,
         {"Paired with your iPhone", "Not synced yet", true, false, true, false}},
        {"granted, but the read was refused",
         false,
         paired(std::nullopt, SyncReadProblem::fullDiskAccess),
         FDA::granted,
         false,
         std::nullopt,
         std::nullopt,
         {"Paired with your iPhone", "Not synced yet", true, false, true, false}},
        {"nothing to read, other problem",
         false,
         paired(std::nullopt, SyncReadProblem::other),
         FDA::nothingToRead,
         false,
         std::nullopt,
         std::nullopt,
         {"Paired with your iPhone", "Not synced yet", true, false, false, true}},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row's label
    // tells which one failed. The locale is fixed because "1,284" depends on it.
    for (const auto& c : cases)
        EXPECT_EQ(MacStatusCard::make(c.airDrop, c.sync, c.access, c.sentAt, c.contacts, now, zone,
                                      c.declined, "en_US"),
                  c.expected)
            << c.what;
}

// The weekday has to be worked out after the conversion to the zone, not from the UTC date. New
// York is four hours behind UTC on this date, so 1:30 becomes 21:30 of the day before.
TEST(MacStatusCard, SentDayFollowsTheGivenZone) {
    // 01:30 UTC on Saturday is still Friday evening in New York.
    Date sent = dateFromCivil({{2026, 3, 21}, 1, 30, 0}, "UTC");
    EXPECT_EQ(MacCopy::sentLine(sent, std::nullopt, zone), "Sent Fri 9:30 PM");
    // The German locale changes only the digit grouping, 1.284 for 1,284; the words and the AM/PM
    // clock stay English.
    EXPECT_EQ(MacCopy::sentLine(sent, 1284, "UTC", "de_DE"), "Sent Sat 1:30 AM \u00B7 1.284 contacts");
    // Without a sent date the count of 2 is dropped, since there is no sending it could belong to.
    EXPECT_EQ(MacCopy::sentLine(std::nullopt, 2, zone), "Not sent yet");
}

// An unknown count and a count of zero are different answers: the first promises a number after
// the next sync, the second says that nothing came. One placement needs the singular.
TEST(MacSyncWords, IPhoneLineCountsPlacementsFromThePhone) {
    const std::vector<std::pair<std::optional<std::int64_t>, std::string>> cases = {
        {std::nullopt, "Shows after the next sync."}, {0, "Nothing new from your iPhone."},
        {1, "1 placement from your iPhone."},         {2, "2 placements from your iPhone."},
        {1284, "1,284 placements from your iPhone."},
    };
    // Both routes are held to the same string, so the summary's iPhone line cannot drift from
    // countText. The count is the summary's first argument; the others are zero and must not
    // affect this line.
    for (const auto& [count, line] : cases) {
        EXPECT_EQ(MacSyncCopy::countText(count, "en_US"), line);
        EXPECT_EQ(MacSyncWhatChanged(count, 0, 0, 0, 0, 0).iPhoneLine("en_US"), line);
    }
    EXPECT_EQ(MacSyncCopy::countText(1284, "de_DE"), "1.284 placements from your iPhone.");

    // From a status: no record of the last sync yet, then one with changes both ways.
    MacSyncStatus status = paired(std::nullopt);
    EXPECT_EQ(MacSyncWhatChanged(status).iPhoneLine("en_US"), "Shows after the next sync.");
    // The 0 is the count from the iPhone, now known, so the line moves from "Shows after the next
    // sync." to "Nothing new". The 3, 2 and 1 come back in the Mac line as sent, used and beaten
    // by the phone's change.
    status.lastChanges = MacSyncLastChanges{at(20, 9, 5), 0, SyncMacChangesAck{3, 2, 1, 0}};
    // The waiting number is kept on the status itself, apart from the record of the last sync, and
    // the summary joins the two.
    status.macChangesWaiting = 1;
    MacSyncWhatChanged summary(status);
    EXPECT_EQ(summary.iPhoneLine("en_US"), "Nothing new from your iPhone.");
    EXPECT_EQ(
        summary.macLine("en_US"),
        "From this Mac: 3 sent \u00B7 2 used \u00B7 1 where your iPhone's change won \u00B7 1 waiting.");
    // The parts of the Mac line overlap, as the 2 used and the 1 beaten make up the 3 sent. The
    // total is therefore 3 and not the sum of all the numbers shown.
    EXPECT_EQ(summary.total(), 3);
}

}  // namespace mac_status_card_test
