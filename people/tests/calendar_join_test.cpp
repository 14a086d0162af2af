/*
 * Checks how calendar attendees are matched to known people and how the matched events are added
 * up for each person. An attendee is matched by a join built from cards and the facts known of the
 * member; the aggregate then walks the events, asks the join about their attendees and fills
 * per-person totals and a summary. The helpers below build attendees and events with plain
 * defaults, and a test switches on the one flag it is about. Times are made in UTC, and only the
 * time class depends on the calendar's zone.
 */
#include "people/calendar/calendar_join.h"

#include <gtest/gtest.h>

#include "people/base/calendar.h"
#include "people/calendar/calendar_event_record.h"
#include "people/calendar/consumer_domains.h"
#include "people/orbit/calendar_aggregate.h"
#include "people/tests/orbit_test_support.h"

namespace plimsy {
namespace calendar_join_test {

using testing::Card;
using Kind = CalendarMatch::Kind;

// The last two values are the current-user flag, off here, and the person flag, on; a room has
// both off.
CalendarAttendee person(std::optional<std::string> name, std::optional<std::string> email = {},
                        std::optional<std::string> phone = {}) {
    return CalendarAttendee{std::move(name), std::move(email), std::move(phone), false, true};
}

// It is the current-user flag, not the name or address, that puts the member on an event.
CalendarAttendee me() {
    return CalendarAttendee{"Robin Quill", "robin@quill.example", {}, true, true};
}

// 2026-10-07 is a Wednesday, 2026-10-10 a Saturday.
Date utc(int day, int hour, int minute = 0) {
    return dateFromCivil(CivilDateTime{CivilDate{2026, 10, day}, hour, minute, 0}, "UTC");
}

// All flags start false: not all-day, not recurring, not organised by the member. Tests set them
// afterwards.
CalendarEventRecord event(std::string id, Date start, std::vector<CalendarAttendee> attendees) {
    return CalendarEventRecord{std::move(id), start, false, false, std::move(attendees), false};
}

// Building in UTC lets the hours passed to utc() be read directly as the calendar's hours.
const Calendar kUtc = Calendar::inZone("UTC");

TEST(ConsumerDomains, DomainOfAnAddress) {
    // The domain starts after the last "@" and is lowercased; with nothing after the "@", or no
    // "@" at all, there is none.
    EXPECT_EQ(ConsumerDomains::domain("a@b@Mail.EXAMPLE"), "mail.example");
    EXPECT_EQ(ConsumerDomains::domain("ann@"), std::nullopt);
    EXPECT_EQ(ConsumerDomains::domain("ann.example"), std::nullopt);
    // Pins the size of the list, so a domain added or removed must be counted here too.
    EXPECT_EQ(ConsumerDomains::all().size(), 23u);
    EXPECT_TRUE(ConsumerDomains::isConsumer("GMAIL.com"));
    // A bare domain is expected: a whole address does not match, even one at a consumer domain.
    EXPECT_FALSE(ConsumerDomains::isConsumer("ann@gmail.com"));
    EXPECT_FALSE(ConsumerDomains::isConsumer("quill.example"));
}

TEST(CalendarEventRecord, MemberIsOnOnlyByFlags) {
    auto own = person("Robin Quill", "robin@quill.example");  // the member's address, not flagged
    EXPECT_FALSE(event("a", utc(7, 9), {own}).memberIsOn());
    EXPECT_TRUE(event("b", utc(7, 9), {own, me()}).memberIsOn());
    // The member is on an event they organise even when the attendee list is empty.
    auto organised = event("c", utc(7, 9), {});
    organised.organizerIsCurrentUser = true;
    EXPECT_TRUE(organised.memberIsOn());
}

TEST(CalendarAggregate, MemberFactsFromFlaggedEntries) {
    CalendarAttendee work{"Robin Quill", "Robin@Quill.example", {}, true, true};
    CalendarAttendee home{"Robin A. Quill", "robin.q@gmail.com", {}, true, true};
    // Text that is not an address gives no handle, though the entry is flagged as the member's.
    CalendarAttendee other{"Robin Finch", "bad address", {}, true, true};
    // Not flagged, so neither this address nor its domain may show up among the member's facts.
    CalendarAttendee stranger{"Lee Stone", "lee@stone.example", {}, false, true};
    auto facts =
        CalendarAggregate::memberFacts({event("1", utc(7, 9), {work, stranger}),
                                        event("2", utc(7, 9), {home}), event("3", utc(7, 9), {other})});
    EXPECT_EQ(facts.ownHandles, (std::set<NormalizedHandle>{{HandleKind::email, "robin@quill.example"},
                                                            {HandleKind::email, "robin.q@gmail.com"}}));
    // The gmail.com address counts as an own handle above but gives no work domain, being at a
    // consumer domain.
    EXPECT_EQ(facts.workDomains, std::set<std::string>{"quill.example"});
    EXPECT_EQ(facts.surnames, std::set<std::string>{"quill"});
    EXPECT_EQ(facts.ownFullNames, std::set<std::string>{"robin quill"});

    // Equally frequent full names: the smallest text wins; a name with "@" counts for nothing.
    auto tie = CalendarAggregate::memberFacts({event(
        "1", utc(7, 9),
        {CalendarAttendee{"Zed Ames", {}, {}, true, true}, CalendarAttendee{"Abe Zorn", {}, {}, true, true},
         CalendarAttendee{"x@y.example", {}, {}, true, true}})});
    EXPECT_EQ(tie.ownFullNames, std::set<std::string>{"abe zorn"});
}

TEST(CalendarJoin, MatchOrder) {
    MemberFacts member;
    member.ownHandles.insert({HandleKind::email, "robin@quill.example"});
    // The cards are set up to collide: Bo and Cy share an e-mail that differs only in case, and
    // two cards are named Di Moss, of which one has a phone.
    CalendarJoin join(
        {{"ann", Card("1").given("Ann").family("Lark").emails({"ann@lark.example"}).phones({"406-555-0101"})},
         {"bo", Card("2").given("Bo").family("Wren").emails({"shared@wren.example"})},
         {"cy",
          Card("3").given(" Cy ").family("Wren").emails({"Shared@wren.example"}).phones({"406-555-0103"})},
         {"di", Card("4").given("Di").family("Moss").phones({"(406) 555-0104"})},
         {"di2", Card("5").given("Di").family("Moss")}},
        member);
    // The key is the trimmed, lowercased full name: " Cy " and "Wren" are found under "cy wren".
    EXPECT_EQ(join.byFullName().at("cy wren"), std::set<std::string>{"cy"});

    struct Case {
        CalendarAttendee attendee;
        CalendarMatch expected;
    };
    // The cases follow the search: the member first, then e-mail, phone and full name. An unknown
    // e-mail lets the search go on, as for the one at x.example, which is then found by phone,
    // while a shared one ends it. A name counts only with two words or more: "Ann" alone is a
    // single token though a card has that given name, and "ann@lark" is simply unmatched.
    for (const auto& c : {
             Case{me(), CalendarMatch::of(Kind::member)},
             Case{person("Someone", "ROBIN@quill.example"), CalendarMatch::of(Kind::member)},
             Case{person("X Y", "mailto:Ann@Lark.example"), CalendarMatch::byEmail("ann")},
             // A shared e-mail stops the search, even when the phone would tell.
             Case{person("Cy Wren", "shared@wren.example", "406-555-0103"),
                  CalendarMatch::of(Kind::ambiguous)},
             Case{person({}, "nobody@x.example", "+1 406 555 0104"), CalendarMatch::byPhone("di")},
             Case{person("Ann Lark"), CalendarMatch::byFullName("ann")},
             Case{person("  ÁNN   lark "), CalendarMatch::byFullName("ann")},
             Case{person("Di Moss"), CalendarMatch::of(Kind::ambiguous)},
             Case{person("Ann"), CalendarMatch::of(Kind::singleToken)},
             Case{person("ann@lark"), CalendarMatch::of(Kind::unmatched)},
             Case{person({}), CalendarMatch::of(Kind::unmatched)},
             Case{person("Nobody Known"), CalendarMatch::of(Kind::unmatched)},
         }) {
        EXPECT_EQ(join.match(c.attendee), c.expected) << c.attendee.name.value_or("-");
    }
    // Only a match to one known person carries an identifier; the member has none.
    EXPECT_EQ(CalendarMatch::byPhone("di").personID(), "di");
    EXPECT_EQ(CalendarMatch::of(Kind::member).personID(), std::nullopt);
}

class CalendarBuild : public ::testing::Test {
protected:
    // The member's facts are left empty, so in the builds below the member is known by the flag
    // alone. Ann can be found by e-mail or name and Bo by phone or name, while the others have
    // only a name.
    CalendarJoin join{{{"ann", Card("1").given("Ann").family("Lark").emails({"ann@lark.example"})},
                       {"bo", Card("2").given("Bo").family("Wren").phones({"406-555-0102"})},
                       {"cy", Card("3").given("Cy").family("Moss")},
                       {"di", Card("4").given("Di").family("Fern")},
                       {"ed", Card("5").given("Ed").family("Holt")}},
                      MemberFacts{}};
};

TEST_F(CalendarBuild, CountsOncePerOccurrenceAndPerson) {
    auto ann = person("Ann Lark", "ann@lark.example");
    auto annByName = person("Ann Lark");
    // Counts as an event because the member organised it, but credits no one.
    auto onlyOrganised = event("solo", utc(7, 9), {});
    onlyOrganised.organizerIsCurrentUser = true;
    auto notInvited = event("other", utc(7, 9), {ann});
    auto result = CalendarAggregate::build(
        {event("a", utc(7, 9), {me(), ann}),
         event("a", utc(7, 9).adding(0.5), {me(), ann}),  // same second: the same occurrence
         event("a", utc(8, 9), {me(), ann, annByName}),   // another occurrence; Ann twice in it
         onlyOrganised, notInvited,
         event("b", utc(3, 9), {me(), person("Bo", "bo@x.example", "406 555 0102"), person("Zed")})},
        join, kUtc);

    // Six records give four events: the two "a" records half a second apart are one occurrence,
    // and "other" is left out because the member is not on it.
    EXPECT_EQ(result.summary.events, 4);
    EXPECT_EQ(result.summary.eventsWithoutMember, 1);
    // Ann by e-mail, Ann by name, Bo by phone, Zed single: each key asked once.
    EXPECT_EQ(result.summary.distinctAttendees, 4);
    EXPECT_EQ(result.summary.matchedByEmail, 1);
    EXPECT_EQ(result.summary.matchedByFullName, 1);
    EXPECT_EQ(result.summary.matchedByPhone, 1);
    EXPECT_EQ(result.summary.singleTokenSkipped, 1);
    EXPECT_EQ(result.summary.milliseconds, 0.0);
    // The result carries the facts the join was given, not facts gathered from these events, whose
    // flagged entry has an address that memberFacts would have picked up.
    EXPECT_EQ(result.member, MemberFacts{});

    const SignalTotals& annTotals = result.perPerson.at("ann");
    // One for each day "a" took place; being listed both by e-mail and by name on the second day
    // adds nothing.
    EXPECT_EQ(annTotals.calendarEvents, 2);
    EXPECT_EQ(annTotals.calendarDyadic, 1);  // the event with Ann listed twice has three persons
    EXPECT_EQ(annTotals.lastAt, DayNumber(utc(8, 9)));
    EXPECT_EQ(result.firstSeen.at("ann"), DayNumber(utc(7, 9)));
    // Only Ann and Bo have totals: the member and the unmatched Zed get no entry.
    EXPECT_EQ(result.perPerson.size(), 2u);
}

TEST_F(CalendarBuild, DyadicAndRecurringGroup) {
    auto ann = person("Ann Lark");
    auto bo = person("Bo Wren");
    // Not a person, so the event "pair" still has just two persons and counts as dyadic.
    auto room = CalendarAttendee{"Room 4", {}, {}, false, false};
    CalendarAttendee meNotPerson = me();
    // With the member's entry not marked as a person, "pairUnmarked" is left with one person and
    // is not dyadic.
    meNotPerson.isPerson = false;
    // The member is the organiser but not listed; the two listed persons make it dyadic for both
    // Ann and Bo.
    auto organisedPair = event("organised", utc(7, 9), {ann, bo});
    organisedPair.organizerIsCurrentUser = true;
    // Named for the others on it: with the member it has four persons, too few for a recurring
    // group, while "four" has five and counts.
    auto three = event("three", utc(7, 9), {me(), ann, bo, person("Cy Moss")});
    three.isRecurring = true;
    auto four = event("four", utc(7, 9), {me(), ann, bo, person("Cy Moss"), person("Di Fern")});
    four.isRecurring = true;

    auto result = CalendarAggregate::build(
        {event("pair", utc(7, 9), {me(), ann, room}), event("pairUnmarked", utc(7, 10), {meNotPerson, ann}),
         organisedPair, three, four},
        join, kUtc);
    EXPECT_EQ(result.perPerson.at("ann").calendarDyadic, 2);  // "pair" and "organised"
    EXPECT_EQ(result.perPerson.at("bo").calendarDyadic, 1);
    EXPECT_EQ(result.perPerson.at("ann").calendarRecurringGroup, 1);
    // Events that are neither dyadic nor a recurring group still count here, so all five add up.
    EXPECT_EQ(result.perPerson.at("ann").calendarEvents, 5);
}

TEST_F(CalendarBuild, TimeClassInTheCalendarsZone) {
    struct Case {
        const char* label;
        Date start;
        bool allDay;
        const char* zone;
        std::int64_t weekdayDay;
        std::int64_t eveningWeekend;
    };
    // Weekday daytime still holds at 17:59 and ends at 18:00, and 07:59 lies before it. An all-day
    // event has no hour: on Saturday it counts as weekend, on Wednesday in neither class, so the
    // two columns need not add up to one.
    for (const auto& c : {
             Case{"Saturday all-day", utc(10, 0), true, "UTC", 0, 1},
             Case{"Wednesday all-day", utc(7, 0), true, "UTC", 0, 0},
             Case{"17:59", utc(7, 17, 59), false, "UTC", 1, 0},
             Case{"18:00", utc(7, 18), false, "UTC", 0, 1},
             Case{"07:59", utc(7, 7, 59), false, "UTC", 0, 1},
             // 16:00 UTC is 10:00 in Denver; 02:00 UTC on Saturday is Friday evening there.
             Case{"Denver morning", utc(7, 16), false, "America/Denver", 1, 0},
             Case{"Denver Friday evening", utc(10, 2), false, "America/Denver", 0, 1},
         }) {
        auto e = event("e", c.start, {me(), person("Ann Lark")});
        e.isAllDay = c.allDay;
        // The same kind of event is built in each case's own zone. For Denver's Friday evening the
        // class follows the local Friday, while the first day seen stays Saturday the 10th, the
        // day in UTC.
        auto result = CalendarAggregate::build({e}, join, Calendar::inZone(c.zone));
        const auto& totals = result.perPerson.at("ann");
        EXPECT_EQ(totals.calendarWeekdayDay, c.weekdayDay) << c.label;
        EXPECT_EQ(totals.calendarEveningWeekend, c.eveningWeekend) << c.label;
        // The day is the UTC day whatever the zone.
        EXPECT_EQ(result.firstSeen.at("ann"), DayNumber(c.start)) << c.label;
    }
}

}  // namespace calendar_join_test
}  // namespace plimsy
