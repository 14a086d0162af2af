/*
 * Checks the built-in sample books against fixed numbers, then runs the calendar join and
 * aggregation over the standard book and compares the totals. Events and entries are looked up by
 * id through two small helpers that throw when an id is gone, so a renamed sample stops its test
 * instead of passing unnoticed. Several checks reach records by position, or by card ids made from
 * positions, so inserting or reordering records in a book shifts what they look at. The last test
 * stands apart and covers equality of the count facts.
 */
#include "people/samples/synthetic_address_book.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "people/calendar/calendar_join.h"
#include "people/handles/handle_normalizer.h"
#include "people/orbit/calendar_aggregate.h"
#include "people/samples/synthetic_book.h"
#include "people/store/test_counts.h"

namespace plimsy {
namespace sample_books_test {

using Book = SyntheticAddressBook;

// Minute, second and year are fixed, so utc(10, 9, 12) is noon UTC on the ninth day of the tenth
// month.
Date utc(int month, int day, int hour) {
    return dateFromCivil(CivilDateTime{CivilDate{2026, month, day}, hour, 0, 0}, "UTC");
}

// Returns a reference into book.events, so the book has to outlive it. The scan stops at the first
// match, and an unknown id throws, which fails the test with the id in the message.
const CalendarEventRecord& eventNamed(const Book& book, const std::string& id) {
    for (const auto& event : book.events) {
        if (event.identifier == id) return event;
    }
    throw std::runtime_error("no event " + id);
}

const SyntheticBook::Entry& entryNamed(const std::string& id) {
    for (const auto& entry : SyntheticBook::small().entries) {
        if (entry.id == id) return entry;
    }
    throw std::runtime_error("no entry " + id);
}

TEST(SampleBooks, CountsAndInstants) {
    EXPECT_EQ(Book::fixedToday(), utc(10, 9, 12));
    struct Count {
        const Book& book;
        std::size_t records;
        std::size_t events;
        const char* memberCard;
    };
    for (const auto& c : {Count{Book::household(), 5, 4, "h01"}, Count{Book::threadJoin(), 13, 3, "j01"},
                          Count{Book::standard(), 27, 66, "x04"}}) {
        EXPECT_EQ(c.book.records.size(), c.records);
        EXPECT_EQ(c.book.events.size(), c.events);
        EXPECT_EQ(c.book.today, Book::fixedToday());
        // The member's own card is the last record in the standard book, told by the x in x04, and
        // the first record in the other two.
        const ContactRecord& member = c.memberCard[0] == 'x' ? c.book.records.back() : c.book.records.front();
        EXPECT_EQ(member.identifier, c.memberCard);
        EXPECT_EQ(member.emails, std::vector<std::string>{Book::joinMemberEmail});
    }
    EXPECT_EQ(SyntheticBook::small().entries.size(), 24u);
    EXPECT_EQ(&Book::standard(), &Book::standard());  // built once

    struct Instant {
        const Book& book;
        const char* id;
        Date start;
    };
    for (const auto& c : {Instant{Book::household(), "hh0", utc(10, 6, 19)},
                          Instant{Book::household(), "hh3", utc(9, 15, 19)},
                          Instant{Book::threadJoin(), "tj0", utc(10, 5, 18)},
                          Instant{Book::standard(), "ev12", utc(6, 29, 19)},
                          Instant{Book::standard(), "ev45", utc(10, 1, 13)},
                          Instant{Book::standard(), "ev-dent", utc(8, 10, 10)},
                          Instant{Book::standard(), "shared19", utc(6, 30, 20)}}) {
        EXPECT_EQ(eventNamed(c.book, c.id).start, c.start) << c.id;
    }
    for (const auto& event : Book::standard().events) {
        EXPECT_FALSE(event.organizerIsCurrentUser) << event.identifier;
        // With a start of 0, rfind can match only at the beginning: "shared19" gives 0, so
        // memberIsOn() must be false, while "ev12" gives npos, so it must be true.
        EXPECT_EQ(event.memberIsOn(), event.identifier.rfind("shared", 0) != 0) << event.identifier;
    }
}

TEST(SampleBooks, HandlesNormaliseToTheirConstants) {
    for (const auto& phone : {"(406) 555-0140", "406-555-0140", "406 555 0140", "+1 406 555 0140"}) {
        EXPECT_EQ(HandleNormalizer::phone(phone), Book::householdHome) << phone;
    }
    EXPECT_EQ(std::string(Book::joinMemberEmail).size(), 28u);
    EXPECT_EQ(std::string(Book::joinTwoCardEmail).size(), 21u);
    EXPECT_EQ(std::string(Book::joinZoomDialIn).size(), 28u);
    // Cut at the first pause: the conference number, never the partner's.
    EXPECT_EQ(HandleNormalizer::phone(Book::joinZoomDialIn), "+16465550170");
    // Index 12 is the last of the 13 records counted in the first test.
    EXPECT_EQ(HandleNormalizer::phone(Book::threadJoin().records[12].phones[0]), Book::joinExtensionMobile);
    const auto& j = Book::threadJoin().records;
    EXPECT_EQ(j[5].organization.size(), 26u);
    EXPECT_EQ(j[4].normalizedPhones(), std::vector<std::string>{Book::joinTwoNameMobile});
    EXPECT_EQ(j[6].normalizedPhones(), std::vector<std::string>{Book::joinOrgSharedMobile});
    EXPECT_EQ(j[8].normalizedPhones(), std::vector<std::string>{Book::joinSharedSurname});
    for (const auto& record : Book::standard().records) {
        for (const auto& email : record.emails) {
            // The suffix keeps its dot. An address without a dot would make substr throw
            // std::out_of_range. Both accepted endings are reserved names that nobody can
            // register.
            auto tld = email.substr(email.rfind('.'));
            EXPECT_TRUE(tld == ".example" || tld == ".test") << email;
        }
    }
}

TEST(SampleBooks, JoinAndAggregateOverTheStandardBook) {
    const Book& book = Book::standard();
    std::vector<CalendarJoin::Contact> contacts;
    for (std::size_t i = 0; i < book.records.size(); ++i) {
        char id[32];
        // Ids count from one, so records[0] becomes p0001 and records[26] becomes p0027. The
        // per-person expectations below depend on this numbering.
        std::snprintf(id, sizeof id, "p%04d", static_cast<int>(i + 1));
        contacts.push_back({id, book.records[i]});
    }
    // The member's facts must be worked out before the join is built, because the join takes them
    // as input. They come from the events alone, and the names are expected in lower case.
    MemberFacts member = CalendarAggregate::memberFacts(book.events);
    EXPECT_EQ(member.ownHandles, (std::set<NormalizedHandle>{{HandleKind::email, Book::joinMemberEmail}}));
    EXPECT_EQ(member.surnames, std::set<std::string>{"quill"});
    EXPECT_EQ(member.ownFullNames, std::set<std::string>{"robin quill"});

    auto result = CalendarAggregate::build(book.events, CalendarJoin(contacts, member), Book::calendar());
    CalendarImportSummary expected;
    // The numbers tie together: 46 events plus 20 without the member make the book's 66, and 10 +
    // 1 + 1 matched, 1 skipped and 4 unmatched make the 17 distinct attendees.
    expected.events = 46;
    expected.eventsWithoutMember = 20;  // the "shared" events
    expected.matchedByEmail = 10;       // c01, c03, c05, c07, c08, c11 to c15
    expected.matchedByFullName = 1;     // c02 at an address on no card
    expected.matchedByPhone = 1;        // the clinic's front desk
    expected.singleTokenSkipped = 1;    // a given name alone
    expected.unmatched = 4;             // the room, two strangers, a misspelt name
    expected.distinctAttendees = 17;
    EXPECT_EQ(result.summary, expected);

    struct Person {
        const char* id;
        // In these rows weekdayDay and eveningWeekend add up to events, as in 0 + 12 = 12 for
        // p0001. The other two need not: p0003 has ten events and zero in both dyadic and
        // recurringGroup.
        std::int64_t events, weekdayDay, eveningWeekend, dyadic, recurringGroup;
        // Compared as day numbers, so the hour stays 0 here whatever time the event starts.
        Date first;
        Date last;
    };
    for (const auto& p : {
             Person{"p0001", 12, 0, 12, 12, 0, utc(6, 29, 0), utc(10, 6, 0)},  // c01, 19:00
             Person{"p0002", 9, 0, 9, 9, 0, utc(7, 8, 0), utc(10, 4, 0)},      // c02, 20:00
             Person{"p0003", 10, 10, 0, 0, 0, utc(8, 5, 0),
                    utc(10, 7, 0)},  // c03 with a room, Wednesdays 12:00
             Person{"p0007", 4, 4, 0, 4, 0, utc(8, 19, 0), utc(9, 9, 0)},   // c07, not in "shared"
             Person{"p0008", 6, 0, 6, 0, 6, utc(7, 27, 0), utc(10, 5, 0)},  // c08 in a recurring group
             Person{"p0006", 1, 1, 0, 1, 0, utc(8, 10, 0), utc(8, 10, 0)},  // the clinic by phone
         }) {
        // Ends the test when the person is missing, since at() below would throw.
        ASSERT_TRUE(result.perPerson.count(p.id)) << p.id;
        const SignalTotals& t = result.perPerson.at(p.id);
        EXPECT_EQ(t.calendarEvents, p.events) << p.id;
        EXPECT_EQ(t.calendarWeekdayDay, p.weekdayDay) << p.id;
        EXPECT_EQ(t.calendarEveningWeekend, p.eveningWeekend) << p.id;
        EXPECT_EQ(t.calendarDyadic, p.dyadic) << p.id;
        EXPECT_EQ(t.calendarRecurringGroup, p.recurringGroup) << p.id;
        EXPECT_EQ(result.firstSeen.at(p.id), DayNumber(p.first)) << p.id;
        EXPECT_EQ(t.lastAt, DayNumber(p.last)) << p.id;
    }
    EXPECT_FALSE(result.perPerson.count("p0004"));  // "Oliver" alone matches nobody
    EXPECT_FALSE(result.perPerson.count("p0016"));  // nor the misspelt name
    EXPECT_EQ(result.perPerson.size(), 12u);        // c01 to c03, c05 to c08, c11 to c15
}

TEST(SampleBooks, SmallBookDerivedValues) {
    struct Case {
        const char* id;
        const char* displayName;
        std::optional<std::string> areaCode;
        // Compared as one raw number, so a flag too many fails just like a flag too few.
        std::int64_t thinFlags;
    };
    for (const auto& c : {
             Case{"s01", "Juniper Quill", "406", 2},
             Case{"s02", "Dana Whitlock", "406", 0},
             Case{"s06", "Bitterroot Dental Clinic", "406", 3},
             Case{"s07", "Grace Holm", std::nullopt, 4},
             Case{"s09", "Wren", "406", 3},
             Case{"s19", "Skye", std::nullopt, 7},
             Case{"s20", "hello@fernwood.example", std::nullopt, 5},
             Case{"x01", "Treasure State Wireless Voicemail", std::nullopt, 3},
             Case{"x02", "55512", std::nullopt, 3},
             Case{"x04", "Me", "406", 3},
         }) {
        const auto& entry = entryNamed(c.id);
        EXPECT_EQ(entry.displayName(), c.displayName) << c.id;
        EXPECT_EQ(entry.areaCode(), c.areaCode) << c.id;
        EXPECT_EQ(entry.thinFlags().rawValue, c.thinFlags) << c.id;
    }
    // Two of the text fields are empty strings rather than absent. An empty string counts as
    // present, so the display name must be empty and not fall back to the phone number.
    SyntheticBook::Entry emptyOrg{"e", std::nullopt, "", "", std::nullopt, {"406-555-0100"},
                                  {},  false,        {}, {}, {},           {}};
    EXPECT_EQ(emptyOrg.displayName(), "");
    SyntheticBook::Entry laterPhone = emptyOrg;
    // The area code is taken from the first phone alone: "12" has none, and the 406 of the second
    // number must not be used in its place.
    laterPhone.phones = {"12", "406-555-0100"};
    EXPECT_EQ(laterPhone.areaCode(), std::nullopt);

    EXPECT_EQ(entryNamed("s01").evidence, std::vector<std::string>{"2,310 messages, last on 2026-10-20"});
    EXPECT_EQ(entryNamed("s01").inContactsSince, Date::since1970(1551484800));
    for (const auto& entry : SyntheticBook::small().entries) {
        if (entry.id != "s01") {
            EXPECT_EQ(entry.inContactsSince, std::nullopt) << entry.id;
        }
    }
    EXPECT_EQ(entryNamed("s18").evidence, std::vector<std::string>{"12 messages"});
    EXPECT_TRUE(entryNamed("s18").suggestions.empty());
    EXPECT_EQ(entryNamed("s17").suggestions.size(), 1u);
    EXPECT_EQ(entryNamed("x01").exclusion, (SyntheticBook::Exclusion{ExclusionReason::carrier, "NAP-04"}));
}

TEST(TestCountsFacts, ListsCompareInOrder) {
    // Both objects hold the same two dates in opposite order and must differ, so the lists may not
    // be compared as sets.
    TestCountsFacts a{{Date{1}, Date{2}}, {}, std::nullopt, std::nullopt, 0, 0};
    TestCountsFacts b{{Date{2}, Date{1}}, {}, std::nullopt, std::nullopt, 0, 0};
    EXPECT_NE(a, b);
    EXPECT_EQ(TestCountsFacts{}, (TestCountsFacts{{}, {}, std::nullopt, std::nullopt, 0, 0}));
}

}  // namespace sample_books_test
}  // namespace plimsy
