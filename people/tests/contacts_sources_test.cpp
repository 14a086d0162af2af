/*
 * Tests the synthetic contacts and calendar sources together with the logic around them: splitting
 * a time range into windows, folding a change history, and working out an account's type. The
 * contacts fixture holds three cards in two accounts, and edits made through apply() raise a
 * history token that changes() reads from. The same rule, that the last event for a card decides
 * its fate, shows both in the bare fold and in the source's history. Results keep a defined order,
 * so most checks compare whole lists.
 */
#include "people/contacts/synthetic_contacts_source.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people/base/errors.h"
#include "people/calendar/calendar_windows.h"
#include "people/calendar/synthetic_calendar_source.h"
#include "people/contacts/account_kind.h"
#include "people/contacts/contact_history.h"
#include "people/tests/orbit_test_support.h"

namespace plimsy {
namespace contacts_sources_test {

using testing::Card;
using Ids = std::vector<std::string>;

// Midnight at the start of the day in the given zone, so the same date names different instants in
// different zones.
Date at(CivilDate day, const std::string& zone = "UTC") {
    return dateFromCivil(CivilDateTime{day, 0, 0, 0}, zone);
}

// Windows run for four years less two days, each starting where the last one ended, with the final
// one cut at the range's end. An empty or reversed range gives no windows.
TEST(CalendarWindows, Spans) {
    auto calendar = Calendar::inZone("UTC");
    Date a = at({2020, 3, 1});
    EXPECT_TRUE(CalendarWindows::windows(a, a, calendar).empty());
    EXPECT_TRUE(CalendarWindows::windows(a.adding(1), a, calendar).empty());
    auto one = CalendarWindows::windows(a, at({2021, 3, 1}), calendar);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], std::make_pair(a, at({2021, 3, 1})));
    // A leap day four years on is the 28th, two days back the 26th.
    auto leap = CalendarWindows::windows(at({2020, 2, 29}), at({2030, 1, 1}), calendar);
    ASSERT_EQ(leap.size(), 3u);
    // Four years on from 2020-02-29 is 2024-02-29, and two days back is the 27th. The next window
    // starts there and runs to 2028-02-25, and the third is cut at 2030-01-01, which makes three.
    EXPECT_EQ(leap[0].second, at({2024, 2, 27}));  // 2024 is a leap year: 29th, less two days
    EXPECT_EQ(leap[1].first, leap[0].second);
    EXPECT_EQ(leap[2].second, at({2030, 1, 1}));
}

TEST(CalendarWindows, StandardFromTheStartOf2018InTheZone) {
    for (const std::string zone : {"UTC", "Pacific/Auckland", "America/Los_Angeles"}) {
        auto calendar = Calendar::inZone(zone);
        // Noon UTC is not midnight in any of the three zones, so the last check shows that the end
        // is exactly 86400 seconds after now and is not rounded to a day. The earlier bounds are
        // local midnights: 2018-01-01 plus four years less two days is 2021-12-30, and the same
        // step again gives 2025-12-28.
        Date now = at({2026, 10, 9}).adding(12 * 3600);
        auto spans = CalendarWindows::standard(now, calendar);
        ASSERT_EQ(spans.size(), 3u) << zone;
        EXPECT_EQ(spans[0].first, at({2018, 1, 1}, zone)) << zone;
        EXPECT_EQ(spans[0].second, at({2021, 12, 30}, zone)) << zone;
        EXPECT_EQ(spans[1].second, at({2025, 12, 28}, zone)) << zone;
        EXPECT_EQ(spans[2].second, now.adding(86400)) << zone;
        // One second before 2017-12-31 plus a day is still one second short of 2018, so the range
        // is reversed and nothing comes back.
        EXPECT_TRUE(CalendarWindows::standard(at({2017, 12, 31}, zone).adding(-1), calendar).empty()) << zone;
    }
}

TEST(ReachHandle, JsonForm) {
    ReachHandle labelled{ReachHandle::Kind::email, "work", "ann@x.example"};
    nlohmann::json json = labelled;
    EXPECT_EQ(json.dump(), R"({"kind":"email","label":"work","value":"ann@x.example"})");
    EXPECT_EQ(json.get<ReachHandle>(), labelled);
    // A missing label reads as none, but an unknown kind is an error and is not mapped to a
    // default.
    EXPECT_EQ(nlohmann::json::parse(R"({"kind":"phone","value":"1"})").get<ReachHandle>(),
              (ReachHandle{ReachHandle::Kind::phone, std::nullopt, "1"}));
    EXPECT_ANY_THROW(nlohmann::json::parse(R"({"kind":"fax","value":"1"})").get<ReachHandle>());
}

// A new token alone is not a change. The flag in third place is one even when both id lists are
// empty, so a caller that skips empty results still sees it.
TEST(ContactChanges, EmptinessIgnoresTokenAndError) {
    EXPECT_TRUE((ContactChanges{{}, {}, false, bytesOf("7"), std::nullopt}).isEmpty());
    EXPECT_FALSE((ContactChanges{{}, {}, true, std::nullopt, std::nullopt}).isEmpty());
    EXPECT_FALSE((ContactChanges{{}, {"a"}, false, std::nullopt, std::nullopt}).isEmpty());
}

// An id ends up in one list only, chosen by its last add, update or remove. Added or updated ids
// keep the order in which they first appeared: add A, update B, add A gives A, B. dropEverything
// discards what came before it, including the pending removal of C, and sets the flag. Events of
// kind other touch neither list and are just counted.
TEST(ContactHistory, Fold) {
    using K = ContactHistoryEvent::Kind;
    struct Case {
        const char* label;
        std::vector<ContactHistoryEvent> events;
        ContactHistoryFold expected;
    };
    for (const auto& c : {
             Case{"add, update, add",
                  {{K::add, "A"}, {K::update, "A"}, {K::add, "B"}},
                  {{"A", "B"}, {}, false, 0}},
             Case{"add, delete", {{K::add, "A"}, {K::remove, "A"}}, {{}, {"A"}, false, 0}},
             Case{
                 "add, delete, add", {{K::add, "A"}, {K::remove, "A"}, {K::add, "A"}}, {{"A"}, {}, false, 0}},
             Case{"order kept", {{K::add, "A"}, {K::update, "B"}, {K::add, "A"}}, {{"A", "B"}, {}, false, 0}},
             Case{"reset",
                  {{K::add, "A"}, {K::remove, "C"}, {K::dropEverything, ""}, {K::add, "B"}},
                  {{"B"}, {}, true, 0}},
             Case{"groups only", {{K::other, ""}, {K::other, ""}}, {{}, {}, false, 2}},
         }) {
        EXPECT_EQ(foldContactHistory(c.events), c.expected) << c.label;
    }
}

// The container type decides first, and the name matters only for cardDAV. That is why an exchange
// account named "iCloud" stays exchange and a local one named "Google" stays local. An empty
// cardDAV name counts as iCloud, while an unrecognised one such as "Work server" stays plain
// carddav.
TEST(AccountKind, FromTypeAndName) {
    struct Case {
        ContainerType type;
        const char* name;
        SourceAccountType expected;
    };
    for (const auto& c : {
             Case{ContainerType::cardDAV, "My iCloud", SourceAccountType::icloud},
             Case{ContainerType::cardDAV, "CARD", SourceAccountType::icloud},
             Case{ContainerType::cardDAV, "", SourceAccountType::icloud},
             Case{ContainerType::cardDAV, "Google", SourceAccountType::carddavGoogle},
             Case{ContainerType::cardDAV, "ann@gmail.com", SourceAccountType::carddavGoogle},
             Case{ContainerType::cardDAV, "Work server", SourceAccountType::carddav},
             Case{ContainerType::exchange, "iCloud", SourceAccountType::exchange},
             Case{ContainerType::local, "Google", SourceAccountType::local},
             Case{ContainerType::unassigned, "iCloud", SourceAccountType::unknown},
         }) {
        EXPECT_EQ(accountType(c.type, c.name), c.expected) << c.name;
    }
}

class SyntheticContacts : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so edits in one test do not reach
    // another and the history starts afresh. Card "a" has no account entry on purpose, and "c"
    // belongs to both accounts, with "work" listed first.
    SyntheticContactsSource source{
        {Card("a").given("Ann").phones({"406-555-0101", "406-555-0102"}).emails({"ann@x.example"}),
         Card("b").given("Bo").image(), Card("c").given("Cy")},
        {{"home", SourceAccountType::local, "On this computer"},
         {"work", SourceAccountType::carddav, "Work"}},
        {{"c", {"work", "home"}}, {"b", {"work"}}},
        ContactsAccess::notDetermined};

    ContactChanges since(const char* token) { return source.changes(bytesOf(token)); }
};

TEST_F(SyntheticContacts, AnswersFromItsRecords) {
    EXPECT_EQ(source.requestAccess(), ContactsAccess::notDetermined);
    EXPECT_EQ(source.identifiers(), (Ids{"a", "b", "c"}));
    // Records follow the order of the request: an unknown id is skipped and a repeated one is
    // returned again, so four ids give three records.
    auto records = source.records({"c", "zz", "a", "c"});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].identifier, "c");
    EXPECT_EQ(records[2].identifier, "c");
    EXPECT_EQ(source.unifiedIdentifiers("home"), (Ids{"a", "c"}));  // "a" has no entry: first account's
    // The order is that of the source's own cards; the order of accounts in the entry for "c"
    // makes no difference.
    EXPECT_EQ(source.cardIdentifiers("work"), (Ids{"b", "c"}));
    EXPECT_EQ(source.thumbnail("b"), (Bytes{0x89, 0x50, 0x4E, 0x47}));
    EXPECT_EQ(source.thumbnail("a"), std::nullopt);
    EXPECT_EQ(source.thumbnail("zz"), std::nullopt);
    EXPECT_EQ(source.creationDateProbe(), std::nullopt);

    // Phones come before emails, as typed and without labels.
    auto handles = source.reachHandles("a");
    ASSERT_EQ(handles.size(), 3u);
    EXPECT_EQ(handles[0], (ReachHandle{ReachHandle::Kind::phone, std::nullopt, "406-555-0101"}));
    EXPECT_EQ(handles[2], (ReachHandle{ReachHandle::Kind::email, std::nullopt, "ann@x.example"}));
    EXPECT_TRUE(source.reachHandles("zz").empty());

    // With no accounts there is no first one to fall back on, and the card is still listed.
    SyntheticContactsSource noAccounts({Card("a")}, {}, {}, ContactsAccess::full);
    EXPECT_EQ(noAccounts.cardIdentifiers(""), Ids{"a"});
}

// The repeated "a" is not next to the first one, so comparing neighbours alone would miss it.
TEST_F(SyntheticContacts, RefusesDuplicateIdentifiers) {
    EXPECT_THROW(SyntheticContactsSource({Card("a"), Card("b"), Card("a")}, {}, {}, ContactsAccess::full),
                 Error);
}

TEST_F(SyntheticContacts, HistoryFoldsEditsAfterTheToken) {
    EXPECT_EQ(source.currentHistoryToken(), bytesOf("1"));
    // Without a token there is nothing to compare with, so the answer is an empty change set
    // carrying the current token, from which a caller can start.
    EXPECT_EQ(source.changes(std::nullopt), (ContactChanges{{}, {}, false, bytesOf("1"), std::nullopt}));

    // One call raises the token by one however many cards it touches. An existing card is replaced
    // in its place, a new one goes to the end.
    source.apply({Card("d").given("Di"), Card("a").given("Ann B")}, {"b"});  // token 2
    EXPECT_EQ(source.identifiers(), (Ids{"a", "c", "d"}));
    EXPECT_EQ(source.records({"a"})[0].givenName, "Ann B");
    EXPECT_EQ(since("1"), (ContactChanges{{"d", "a"}, {"b"}, false, bytesOf("2"), std::nullopt}));
    EXPECT_TRUE(since("2").isEmpty());

    source.apply({}, {"d"});           // token 3
    source.apply({Card("b")}, {});     // token 4: "b" back, at the end
    source.apply({Card("e")}, {"e"});  // token 5: upserted and deleted in one call ends deleted
    EXPECT_EQ(source.identifiers(), (Ids{"a", "c", "b"}));
    // Folded from token 2 on: "d" was added and later deleted, "b" was deleted and later restored,
    // and "e" came and went within one call. That leaves "a" and "b" as changed and "d" and "e" as
    // deleted.
    EXPECT_EQ(since("1"), (ContactChanges{{"a", "b"}, {"d", "e"}, false, bytesOf("5"), std::nullopt}));
    // Only the edits with tokens 4 and 5 count, so the deletion of "d" at token 3 is left out.
    EXPECT_EQ(since("3"), (ContactChanges{{"b"}, {"e"}, false, bytesOf("5"), std::nullopt}));
    EXPECT_EQ(since("+3"), since("3"));
    // A token that is not a number counts as 0: every edit.
    EXPECT_EQ(since("x1"), since("1"));
    // Edits start at token 2, so a token below 1 gives the same answer as 1.
    EXPECT_EQ(since("-4"), since("1"));
}

// The range is half open: 100 is in, 99 and 300 are out. Events come back in the order they were
// given and are not sorted by time, so "late" precedes "from". Denied access does not stop this
// source from answering.
TEST(SyntheticCalendar, RangeIncludesStartExcludesEnd) {
    auto event = [](const char* id, double seconds) {
        return CalendarEventRecord{id, Date{seconds}, false, false, {}, true};
    };
    SyntheticCalendarSource source(
        {event("late", 200), event("from", 100), event("to", 300), event("early", 99)},
        CalendarAccess::denied);
    EXPECT_EQ(source.requestAccess(), CalendarAccess::denied);
    auto found = source.events(Date{100}, Date{300});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].identifier, "late");
    EXPECT_EQ(found[1].identifier, "from");
}

}  // namespace contacts_sources_test
}  // namespace plimsy
