/*
 * Builds three invented address books, each with cards and past calendar events. Small helpers
 * make the cards, attendees and events, one function fills each book, and the public accessors
 * build a book on first use and then hand out the same constant object. Events are dated back from
 * a fixed day in UTC, so the contents do not depend on the clock or the machine's time zone.
 */
#include "people/samples/synthetic_address_book.h"
#include "people/samples/two_digits.h"

#include <cstdio>
#include <string>

#include "people/base/unicode.h"
#include "people/samples/sample_people.h"

namespace plimsy {

using namespace samples;

namespace {

constexpr double kDay = 86400;

std::string fullName(const Person& person) {
    return std::string(person.given) + " " + person.family;
}

ContactRecord card(std::string id, std::string given, std::string family, std::vector<std::string> phones,
                   std::vector<std::string> emails) {
    ContactRecord record;
    record.identifier = std::move(id);
    record.givenName = std::move(given);
    record.familyName = std::move(family);
    record.phones = std::move(phones);
    record.emails = std::move(emails);
    return record;
}

ContactRecord card(std::string id, const Person& person, std::vector<std::string> phones) {
    std::vector<std::string> emails;
    // Tests the first character, so a person without an address gets an empty list and not a list
    // holding an empty text.
    if (*person.email) emails.emplace_back(person.email);
    return card(std::move(id), person.given, person.family, std::move(phones), std::move(emails));
}

// Given and family name stay empty, which leaves the organisation as the card's only name.
ContactRecord organisation(std::string id, std::string name, std::vector<std::string> phones) {
    ContactRecord record = card(std::move(id), "", "", std::move(phones), {});
    record.organization = std::move(name);
    return record;
}

// The fourth value is true here and false for everyone built by attendee(), which is how the
// member is told from the other guests.
CalendarAttendee memberAttendee() {
    return CalendarAttendee{fullName(kMember), kMember.email, std::nullopt, true, true};
}

CalendarAttendee attendee(std::optional<std::string> name, std::optional<std::string> email,
                          std::optional<std::string> phone = std::nullopt) {
    return CalendarAttendee{std::move(name), std::move(email), std::move(phone), false, true};
}

// With the card name and the card e-mail.
CalendarAttendee atTheCard(const Person& person) {
    // The e-mail is passed as a value even when it is empty, so this suits people who have an
    // address; the others go through attendee() directly.
    return attendee(fullName(person), std::string(person.email));
}

// The start of the UTC day `daysBack` days before today, plus the hour.
CalendarEventRecord event(std::string id, int daysBack, int hour, std::vector<CalendarAttendee> others,
                          bool memberInvited = true) {
    Date day = SyntheticAddressBook::calendar().startOfDay(SyntheticAddressBook::fixedToday());
    CalendarEventRecord record;
    record.identifier = std::move(id);
    // Both parts are in seconds from midnight: 3 days back at hour 19 is -259200 + 68400 =
    // -190800, which is 19:00 UTC three days before today.
    record.start = day.adding(-daysBack * kDay + hour * 3600.0);
    if (memberInvited) record.attendees.push_back(memberAttendee());
    for (auto& other : others) record.attendees.push_back(std::move(other));
    return record;
}

SyntheticAddressBook makeHousehold() {
    const Person friendOutside{"Sasha", "Moreau", "sasha@moreau.example"};
    SyntheticAddressBook book;
    book.today = SyntheticAddressBook::fixedToday();
    // Cards h01 to h04 all carry 406-555-0140, each in a different spelling, so they match only
    // once numbers are normalised. h03 has no other number, and h05 shares none.
    book.records = {
        card("h01", kMember, {"(406) 555-0140", "406-555-0141"}),
        card("h02", "Juniper", kMember.family, {"406-555-0140", "406-555-0142"}, {}),
        card("h03", "Oliver", kMember.family, {"406 555 0140"}, {}),
        card("h04", "Maya", "Ferris", {"+1 406 555 0140", "406-555-0144"}, {}),
        card("h05", friendOutside, {"406-555-0145"}),
    };
    // Four weekly events, each pairing the member with the one person who is not on the shared
    // number.
    int daysBack[] = {3, 10, 17, 24};
    for (int i = 0; i < 4; ++i) {
        book.events.push_back(event("hh" + std::to_string(i), daysBack[i], 19, {atTheCard(friendOutside)}));
    }
    return book;
}

SyntheticAddressBook makeThreadJoin() {
    using B = SyntheticAddressBook;
    SyntheticAddressBook book;
    book.today = B::fixedToday();
    // The cards overlap in chains, so changing one digit can break a link. j01, j02, j04 and j12
    // share 0150, j02 and j03 share 0152, and j04 and j05 share 0154, which ties j05 to j01 only
    // through j04. Apart from these, j06 and j07 share 0156, and j08 and j09 share 0158.
    book.records = {
        card("j01", kMember, {"(406) 555-0150", "406-555-0151"}),
        card("j02", "Tessa", kMember.family, {"406-555-0150", "406-555-0152"}, {}),
        card("j03", "Tessa", kMember.family, {"406 555 0152"}, {B::joinTwoCardEmail}),
        card("j04", "Ellis", kMember.family, {"406-555-0150", "406-555-0154"}, {}),
        card("j05", "Noor", "Haddad", {"+1 406 555 0154"}, {}),
        organisation("j06", "Big Sky Bank Customer Care", {"406-555-0156"}),
        card("j07", "Sam", "Ortega", {"406.555.0156"}, {}),
        card("j08", "Lena", "Park", {"406-555-0158"}, {}),
        card("j09", "Theo", "Park", {"(406) 555-0158"}, {}),
        card("j10", "Iris", "Bell", {"406-555-0159"}, {}),
        card("j11", "Zoom", "Rm4B2", {B::joinZoomDialIn}, {}),
        card("j12", "Casey", kMember.family, {"406-555-0160", "406-555-0150"}, {}),
        card("j13", "Hugo", "Brandt", {"406-555-0161 ext. 22"}, {}),
    };
    int daysBack[] = {4, 11, 18};
    for (int i = 0; i < 3; ++i) {
        // The guest has the name of card j07, which holds no e-mail, so the name is all that ties
        // the two together.
        book.events.push_back(event("tj" + std::to_string(i), daysBack[i], 18,
                                    {attendee("Sam Ortega", "sam.ortega@lakeside.example")}));
    }
    return book;
}

SyntheticAddressBook makeStandard() {
    SyntheticAddressBook book;
    book.today = SyntheticAddressBook::fixedToday();
    // r.back() is the card pushed last, so the lines that set extra fields must stay directly
    // below their push_back.
    auto& r = book.records;
    r.push_back(card("c01", kC01, {"(406) 555-0101"}));
    r.back().hasImage = true;
    r.push_back(card("c02", kC02, {"406-555-0102"}));
    r.push_back(card("c03", kC03, {"+1 406 555 0103"}));
    r.back().organization = kFirm;
    r.back().jobTitle = "Partner";
    r.push_back(card("c04", kC04, {"4065550104"}));
    r.back().hasImage = true;
    r.push_back(card("c05", kC05, {"406.555.0105"}));
    r.push_back(organisation("c06", kC06Clinic, {"406 555 0106"}));
    // This card has no phone, and its e-mail is on the same domain as that of c03 although its
    // organisation is a different firm.
    r.push_back(card("c07", kC07, {}));
    r.back().organization = kVentureFirm;
    r.push_back(card("c08", kC08, {"406-555-0108"}));
    r.push_back(card("c09", kC09Given, "", {"406-555-0109"}, {}));
    r.push_back(card("c10", kC10, {"406-555-0110"}));
    r.back().nameSuffix = "MD";
    for (int n = 11; n <= 18; ++n) {
        std::string given = kGeneratedGiven[n - 11];
        r.push_back(card(twoDigits("c", n), given, kGeneratedFamily[n - 11], {twoDigits("406-555-01", n)},
                         {unicode::lowercased(given) + kGeneratedDomain}));
    }
    r.push_back(card("c19", kC19Given, "", {"406-555-0119"}, {}));
    r.push_back(card("c20", "", "", {}, {kC20Email}));
    // Repeats the given name and phone of c01 but cuts the family name to its initial, giving
    // "Juniper Q.".
    r.push_back(card("c21", kC01.given, std::string(kMember.family, 1) + ".", {"406-555-0101"}, {}));
    // c22 and c23 have only their name in common: one holds just a phone, the other just an
    // e-mail.
    r.push_back(card("c22", "Marco", "Bellini", {"406-555-0122"}, {}));
    r.push_back(card("c23", "Marco", "Bellini", {}, {"marco@bellini.example"}));
    r.push_back(organisation("x01", kCarrierVoicemail, {"+1 800 555 0111"}));
    r.push_back(card("x02", "", "", {"55512"}, {}));
    r.push_back(card("x03", "", "", {}, {kNoReply}));
    r.push_back(card("x04", kMember, {}));

    // Builds name and address by the same rule as the card loop, so generated(11) matches card
    // c11. n must lie between 11 and 18.
    auto generated = [](int n) {
        std::string given = kGeneratedGiven[n - 11];
        return attendee(given + " " + kGeneratedFamily[n - 11],
                        unicode::lowercased(given) + kGeneratedDomain);
    };
    auto& e = book.events;
    // The events are nine days apart, from 3 days back at k = 1 to 3 + 9 * 11 = 102 at k = 12.
    for (int k = 1; k <= 12; ++k)
        e.push_back(event("ev" + std::to_string(k), 3 + 9 * (k - 1), 19, {atTheCard(kC01)}));
    // The address differs from the one on c02, so only the name links these events to that card.
    for (int k = 13; k <= 21; ++k) {
        e.push_back(event("ev" + std::to_string(k), 5 + 11 * (k - 13), 20,
                          {attendee(fullName(kC02), "dana.w@elsewhere.example")}));
    }
    // The room is listed as a guest with a name but no e-mail or phone, next to the person from
    // c03.
    for (int k = 22; k <= 31; ++k) {
        e.push_back(event("ev" + std::to_string(k), 2 + 7 * (k - 22), 12,
                          {atTheCard(kC03), attendee("Room 2B", std::nullopt)}));
    }
    int d[] = {30, 37, 44, 51};
    for (int k = 32; k <= 35; ++k)
        e.push_back(event("ev" + std::to_string(k), d[k - 32], 15, {atTheCard(kC07)}));
    // Six events two weeks apart, from 4 to 74 days back, each with its own id and marked
    // recurring. Every one has five guests besides the member.
    for (int k = 36; k <= 41; ++k) {
        auto recurring = event("ev" + std::to_string(k), 4 + 14 * (k - 36), 19,
                               {atTheCard(kC08), generated(11), generated(12), generated(13), generated(14)});
        recurring.isRecurring = true;
        e.push_back(std::move(recurring));
    }
    int f[] = {40, 60, 80};
    for (int k = 42; k <= 44; ++k) {
        e.push_back(
            event("ev" + std::to_string(k), f[k - 42], 21,
                  {atTheCard(kC05), generated(15), attendee("Quinn Abernathy", "quinn@abernathy.example")}));
    }
    // The card name of "c16" misspelt by doubling its last letter.
    std::string misspelt = std::string(kGeneratedGiven[5]) + " " + kGeneratedFamily[5];
    // Index 5 belongs to n = 16, so "Finn Frost" becomes "Finn Frostt" and no longer equals the
    // card's name.
    misspelt += misspelt.back();
    // The first guest has only a given name and the second only the misspelt one, neither with an
    // address; the third is on no card.
    e.push_back(event("ev45", 8, 13,
                      {attendee(std::string(kC04.given), std::nullopt), attendee(misspelt, std::nullopt),
                       attendee("Petra Lindqvist", "petra@lindqvist.example")}));
    // The final false leaves the member off the guest list, so these 20 events, 6 to 101 days
    // back, show two other people meeting without them.
    for (int k = 0; k < 20; ++k) {
        e.push_back(event("shared" + std::to_string(k), 6 + 5 * k, 20,
                          {atTheCard(kC07), attendee("Owen Marsh", "owen@marsh.example")}, false));
    }
    // The phone is the only tie to c06: the guest's name differs, there is no e-mail, and the
    // number is written with hyphens where the card has spaces.
    e.push_back(event("ev-dent", 60, 10, {attendee("Front Desk", std::nullopt, "406-555-0106")}));
    return book;
}

}  // namespace

const Calendar& SyntheticAddressBook::calendar() {
    // Being local to the function, the calendar is ready whenever event() first asks for it,
    // whatever the order in which other statics are set up.
    static const Calendar utc = Calendar::inZone("UTC");
    return utc;
}

Date SyntheticAddressBook::fixedToday() {
    // This is 20735 whole days plus 43200 seconds, so noon UTC; event() therefore goes back to the
    // start of the day before it adds hours.
    return Date::since1970(1791547200);
}

const SyntheticAddressBook& SyntheticAddressBook::household() {
    static const SyntheticAddressBook book = makeHousehold();
    return book;
}

const SyntheticAddressBook& SyntheticAddressBook::threadJoin() {
    static const SyntheticAddressBook book = makeThreadJoin();
    return book;
}

const SyntheticAddressBook& SyntheticAddressBook::standard() {
    static const SyntheticAddressBook book = makeStandard();
    return book;
}

}  // namespace plimsy
