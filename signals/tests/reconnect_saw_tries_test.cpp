/*
 * Checks how contacts seen on the Mac become offers to log an outreach try, and what accepting or
 * refusing an offer does to the book. A fixed book of topics, members and one try goes into
 * MacSawTries::possible with contact events, an access flag, the current time and a zone, and the
 * ids of the offers are compared as strings, in order. The second test passes offers to yes and
 * no, which change the book that the next call to possible reads, so its steps depend on their
 * order.
 */
#include <gtest/gtest.h>

#include "people/reconnect/reconnect_contact.h"
#include "signals/reconnect/mac_saw_tries.h"

namespace plimsy {
namespace reconnect_saw_tries_test {

// Wall-clock times are built in this zone and possible gets the same one, so 18:00 on the 3rd
// falls on day 2026-03-03 in the ids.
const Calendar kSawZone = Calendar::inZone("America/New_York", "en_US");

Date sawAt(int day, int hour, int minute = 0) {
    return dateFromWallClock(CivilDateTime{{2026, 3, day}, hour, minute, 0}, kSawZone.zoneId);
}

// p:1 on Alumni (tried on the 3rd) and Chess (never tried, added on the 2nd at 10:00) and Band
// (done); li:u on Alumni, never tried.
OutreachBook sawBook() {
    OutreachBook book;
    for (const char* name : {"Alumni", "Chess", "Band"}) {
        std::string key = *OutreachBook::key(name);
        book.topics[key] = OutreachTopic{key, name, 7, sawAt(1, 9), sawAt(1, 9)};
    }
    book.members["p:1|alumni"] = OutreachMember{"p:1", "alumni", sawAt(1, 9), true, false, sawAt(1, 9)};
    book.members["p:1|chess"] = OutreachMember{"p:1", "chess", sawAt(2, 10), true, false, sawAt(2, 10)};
    book.members["p:1|band"] = OutreachMember{"p:1", "band", sawAt(1, 9), true, true, sawAt(1, 9)};
    book.members["li:u|alumni"] = OutreachMember{"li:u", "alumni", sawAt(1, 9), true, false, sawAt(1, 9)};
    // This try closes the whole of the 3rd for p:1 on Alumni: a text at 18:00 that day comes after
    // the 9:00 try, yet only Chess is offered.
    book.tries["t1"] = {"t1", "p:1", "alumni", "2026-03-03", OutreachTry::Source::mark, sawAt(3, 9), false};
    return book;
}

std::vector<std::string> offerIDs(const std::vector<MacPossibleTry>& offers) {
    std::vector<std::string> out;
    for (const auto& offer : offers) out.push_back(offer.id());
    return out;
}

TEST(MacSawTriesTest, OffersTheLatestContactAfterTheLastTry) {
    const Date now = sawAt(5, 12);
    const OutreachBook book = sawBook();
    struct Case {
        const char* name;
        std::vector<MacSawEvent> events;
        bool access;
        std::vector<std::string> ids;
    } cases[] = {
        {"no access", {{"p:1", MacSawKind::text, sawAt(4, 9)}}, false, {}},
        {"future contact", {{"p:1", MacSawKind::text, now.adding(60)}}, true, {}},
        {"day of last try, before added", {{"p:1", MacSawKind::text, sawAt(2, 9)}}, true, {}},
        {"on the last try's day counts for chess only",
         {{"p:1", MacSawKind::text, sawAt(3, 18)}},
         true,
         {"saw|p:1|chess|t|2026-03-03"}},
        {"a later day on both open topics, not the done one",
         {{"p:1", MacSawKind::text, sawAt(3, 18)}, {"p:1", MacSawKind::call, sawAt(4, 8)}},
         true,
         {"saw|p:1|alumni|c|2026-03-04", "saw|p:1|chess|c|2026-03-04"}},
        {"call after being added the same day",
         {{"p:1", MacSawKind::call, sawAt(2, 11)}},
         true,
         {"saw|p:1|chess|c|2026-03-02"}},
        {"same time: by id, li before p",
         {{"p:1", MacSawKind::text, sawAt(4, 8)}, {"li:u", MacSawKind::text, sawAt(4, 8)}},
         true,
         {"saw|li:u|alumni|t|2026-03-04", "saw|p:1|alumni|t|2026-03-04", "saw|p:1|chess|t|2026-03-04"}},
        {"later contact first",
         {{"li:u", MacSawKind::text, sawAt(2, 8)}, {"p:1", MacSawKind::call, sawAt(2, 11)}},
         true,
         {"saw|p:1|chess|c|2026-03-02", "saw|li:u|alumni|t|2026-03-02"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offerIDs(MacSawTries::possible(book, c.events, c.access, now, kSawZone)), c.ids) << c.name;
}

TEST(MacSawTriesTest, ConfirmingLogsATryAndRefusingHoldsThatDayBack) {
    const Date now = sawAt(5, 12);
    OutreachBook book = sawBook();
    std::vector<MacSawEvent> events{{"p:1", MacSawKind::text, sawAt(4, 9)}};
    auto offers = MacSawTries::possible(book, events, true, now, kSawZone);
    // One text serves two topics, and at equal times the ids decide, so offers[0] is Alumni and
    // offers[1] is Chess. The size is asserted because both are indexed below.
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(MacSawTries::count(offers, "chess"), 1);
    EXPECT_EQ(MacSawTries::count({}, "chess"), 0);
    // Topic keys are matched whole, so a prefix counts nothing.
    EXPECT_EQ(MacSawTries::count(offers, "ches"), 0);

    OutreachUndo record = MacSawTries::yes(offers[0], book, now, [] { return std::string("t2"); });
    EXPECT_EQ(record.addedTries(), (std::vector<std::string>{"t2"}));
    EXPECT_EQ(book.tries.at("t2").source, OutreachTry::Source::macSaw);
    EXPECT_EQ(book.tries.at("t2").day, "2026-03-04");

    // Neither topic has an open offer for the 4th after this: Alumni has try t2 on that day and
    // Chess was refused for it. The text on the 5th brings both back, so a refusal covers the day
    // and not the topic.
    MacSawTries::no(offers[1], book, now);
    EXPECT_TRUE(MacSawTries::possible(book, events, true, now, kSawZone).empty());
    events.push_back({"p:1", MacSawKind::text, sawAt(5, 9)});
    EXPECT_EQ(offerIDs(MacSawTries::possible(book, events, true, now, kSawZone)),
              (std::vector<std::string>{"saw|p:1|alumni|t|2026-03-05", "saw|p:1|chess|t|2026-03-05"}));
}

}  // namespace reconnect_saw_tries_test
}  // namespace plimsy
