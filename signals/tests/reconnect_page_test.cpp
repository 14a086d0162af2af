/*
 * Checks how the Reconnect page is put together from the phone's state, the outreach book and the
 * directory. The source decides which people may appear: without a running phone only LinkedIn
 * members are listed, and with one the phone's own rows and phone people on topics join them. The
 * cases also cover the quiet line under each source, the filter, the count for today and the words
 * on a row.
 */
#include <gtest/gtest.h>

#include "signals/reconnect/mac_reconnect_page.h"

namespace plimsy {
namespace reconnect_page_test {

const Calendar kPageZone = Calendar::inZone("America/New_York", "en_US");
const Date kPageNow = dateFromWallClock(CivilDateTime{{2026, 3, 10}, 12, 0, 0}, "America/New_York");

// Alumni with a LinkedIn-only member, a phone person, one kept off by the phone, and a confirmed
// connection's entry under its "li:" key; all added long ago, never tried: due.
OutreachBook pageBook() {
    OutreachBook book;
    Date added = kPageNow.adding(-20 * 86400);
    book.topics["alumni"] = OutreachTopic{"alumni", "Alumni", 7, added, added};
    for (const char* subject : {"li:u/x", "p:1", "p:off", "li:u/c"})
        book.members[std::string(subject) + "|alumni"] =
            OutreachMember{subject, "alumni", added, true, false, added};
    return book;
}

// Sorting makes the comparison independent of section and row order, so it checks only who is
// listed.
std::vector<std::string> rowKeys(const ReconnectEverywhereList& list) {
    std::vector<std::string> out;
    for (const ReconnectRow& row : list.rows()) out.push_back(row.subject.key());
    std::sort(out.begin(), out.end());
    return out;
}

std::int64_t alumniChip(const ReconnectEverywhereList& list) {
    for (const auto& chip : list.topics)
        if (chip.key == "alumni") return chip.people;
    // Returns -1 for a missing chip, so that it can't be mistaken for a chip that counts nobody.
    return -1;
}

// Connection u/c shares kc with phone id c, so "li:u/c" is rekeyed to "p:c". There are no row
// facts, so the phone people here get no name from a Mac row.
MacReconnectDirectory pageDirectory() {
    return MacReconnectDirectory(
        std::vector<MacReconnectRowFacts>{}, {{"u/c", "Cy", "Acme", {"kc"}, true, std::nullopt}},
        std::map<std::string, std::vector<std::string>>{{"c", {"kc"}}, {"1", {"k1"}}});
}

TEST(MacReconnectPageTest, ThreeSourcesAndTheirQuietLines) {
    SyncReconnectFromPhone phone;
    phone.running = true;
    phone.syncedAt = kPageNow.adding(-59);
    // Ids in off carry no prefix: "off" here keeps out the book's subject "p:off".
    phone.off = {"off"};
    // Person 2 is on no topic and comes only from the phone's rows, so they show up in the live
    // list but not in the Alumni count.
    phone.rows = {SyncReconnectRow(ReconnectSubject::person("2"), ReconnectPrompt::reason("new job"),
                                   kPageNow.adding(-3600), ReconnectSide::personal, true)};
    SyncReconnectCycle weekly;
    phone.cycles = {weekly};

    struct Case {
        const char* name;
        bool live;
        std::optional<SyncReconnectFromPhone> phone;
        double syncedAgo;
        MacReconnectSource source;
        std::string quiet;
        std::vector<std::string> rows;
        std::int64_t chip;  // members counted on Alumni
        std::size_t cycles;
    } cases[] = {
        {"not live",
         false,
         phone,
         59,
         MacReconnectSource::topicsOnly,
         std::string(ReconnectEverywhereWords::dailyFromIPhone),
         {"li:u/x"},
         1,
         1},
        {"waiting",
         true,
         std::nullopt,
         0,
         MacReconnectSource::waitingForIPhone,
         std::string(ReconnectEverywhereWords::waitingForIPhone),
         {"li:u/x"},
         1,
         0},
        {"live 59 s",
         true,
         phone,
         59,
         MacReconnectSource::live,
         "The clock is your iPhone's \u00b7 synced just now",
         {"p:1", "p:2", "p:c", "li:u/x"},
         3,
         1},
        {"live 61 s",
         true,
         phone,
         61,
         MacReconnectSource::live,
         "The clock is your iPhone's \u00b7 synced 1 min ago",
         {"p:1", "p:2", "p:c", "li:u/x"},
         3,
         1},
        {"live, synced in the future",
         true,
         phone,
         -300,
         MacReconnectSource::live,
         "The clock is your iPhone's \u00b7 synced just now",
         {"p:1", "p:2", "p:c", "li:u/x"},
         3,
         1},
    };
    // Taken by copy, because the body changes the sync time and sorts the expected rows.
    for (Case c : cases) {
        // Replaces the time set above with the case's own. 59 s and 61 s lie on either side of the
        // one-minute step, and -300 puts the sync five minutes ahead, which must read as "just
        // now" and not as a negative age.
        if (c.phone) c.phone->syncedAt = kPageNow.adding(-c.syncedAgo);
        MacReconnectInputs inputs{c.phone, {}, c.live, pageBook(), kPageNow, kPageZone, std::nullopt};
        MacReconnectPage page = MacReconnect::page(inputs, {}, pageDirectory(), {});
        EXPECT_EQ(page.source, c.source) << c.name;
        EXPECT_EQ(page.quietLine, c.quiet) << c.name;
        std::sort(c.rows.begin(), c.rows.end());
        EXPECT_EQ(rowKeys(page.all), c.rows) << c.name;
        EXPECT_EQ(alumniChip(page.all), c.chip) << c.name;
        EXPECT_EQ(page.cycles.size(), c.cycles) << c.name;
        // An empty filter leaves the filtered list the same as the full one.
        EXPECT_EQ(page.list, page.all) << c.name;
        // The page's book holds the confirmed connection under its phone key in all the cases,
        // including those where the phone isn't live.
        EXPECT_TRUE(page.book.members.contains("p:c|alumni")) << c.name;
    }
}

// The clock line counts from this Mac's last sync, as the sidebar does, not from a stamp the
// phone put on its state long ago.
TEST(MacReconnectPageTest, ClockLineCountsFromTheLastSync) {
    SyncReconnectFromPhone phone;
    phone.running = true;
    // About 564 days back. If this stamp were used the line would show a huge age, so it proves
    // that lastSyncAt wins when both are set.
    phone.syncedAt = kPageNow.adding(-812900.0 * 60);
    MacReconnectInputs inputs{phone, {}, true, OutreachBook{}, kPageNow, kPageZone, std::nullopt};
    // 185 seconds are shown as 3 min: minutes are whole and rounded down.
    inputs.lastSyncAt = kPageNow.adding(-3 * 60 - 5);
    EXPECT_EQ(MacReconnect::page(inputs, {}, MacReconnectDirectory{}, {}).quietLine,
              "The clock is your iPhone's \u00b7 synced 3 min ago");
    inputs.lastSyncAt = kPageNow.adding(-20);
    EXPECT_EQ(MacReconnect::page(inputs, {}, MacReconnectDirectory{}, {}).quietLine,
              "The clock is your iPhone's \u00b7 synced just now");
}

TEST(MacReconnectPageTest, ReasonsTodayRowsAndWords) {
    auto p1 = ReconnectSubject::person("1");
    // One person with three prompts. The cycle gives no reason text and must be passed over, and
    // of the two reasons the earlier one is kept.
    std::vector<ReconnectCandidate> candidates{
        {p1, ReconnectPrompt::cycle("c"), kPageNow, std::nullopt, false},
        {p1, ReconnectPrompt::reason("first"), kPageNow, std::nullopt, false},
        {p1, ReconnectPrompt::reason("second"), kPageNow, std::nullopt, false},
    };
    // The unconfirmed connection contributes its reason under its LinkedIn subject. The confirmed
    // one contributes nothing, not even under its own URL.
    std::vector<MacReconnectLinkedIn> linkedIn{{"u/a", "A", "", {}, false, "moved"},
                                               {"u/b", "B", "", {"k"}, true, "ignored"}};
    auto reasons = MacReconnect::reasons(candidates, linkedIn);
    EXPECT_EQ(reasons, (std::map<ReconnectSubject, std::string>{
                           {p1, "first"}, {ReconnectSubject::linkedIn("u/a"), "moved"}}));

    SyncReconnectFromPhone phone;
    phone.running = true;
    phone.syncedAt = kPageNow;
    for (const char* id : {"1", "2", "3"})
        phone.rows.push_back(SyncReconnectRow(ReconnectSubject::person(id), ReconnectPrompt::cycle(""),
                                              kPageNow.adding(-60), ReconnectSide::personal, std::nullopt));
    MacReconnectInputs inputs{phone, {}, true, OutreachBook{}, kPageNow, kPageZone, std::nullopt};
    // All three rows are personal, so this filter empties the list. The count for today must still
    // be 3, because it is taken before the filter.
    ReconnectEverywhereFilter business;
    business.side = ReconnectSide::business;
    MacReconnectPage page = MacReconnect::page(inputs, business, MacReconnectDirectory{}, {});
    EXPECT_TRUE(page.list.rows().empty());
    EXPECT_EQ(page.todayCount, 3);
    // The second argument is an upper limit: 0 gives no rows, 2 cuts the three down, and 9 returns
    // the three there are.
    EXPECT_TRUE(MacReconnect::todayRows(page, 0).empty());
    EXPECT_EQ(MacReconnect::todayRows(page, 2).size(), 2u);
    EXPECT_EQ(MacReconnect::todayRows(page, 9).size(), 3u);
    EXPECT_EQ(MacReconnect::words(ReconnectPrompt::cycle(""), page), "Added by hand");

    ReconnectRow row;
    // The date is 30 days ahead on purpose: a row that is already out reads "Ready now" whatever
    // its date says.
    row.at = kPageNow.adding(86400 * 30);
    row.isOut = true;
    EXPECT_EQ(MacReconnect::when(row, kPageNow, kPageZone), "Ready now");
    // The phone's rows are still in the inputs, but they count for today only while live.
    inputs.live = false;
    EXPECT_EQ(MacReconnect::page(inputs, business, MacReconnectDirectory{}, {}).todayCount, 0);
}

}  // namespace reconnect_page_test
}  // namespace plimsy
