/*
 * Joins address-book cards with message counts, group chats and phone photos into one person's
 * details, and checks what is then built on them: the number to message, the handoff links and the
 * person card. Small builders make the cards, signal rows and threads. An Index is made first from
 * rows, threads and an optional mirror, and MacPersonDetails::of then looks the person up in it by
 * key. The index and the lookup must therefore key handles the same way, or no history is found.
 * The handoff and card tests fill the details by hand instead.
 */
#include "signals/cards/mac_person_details.h"

#include <gtest/gtest.h>

#include "people/handles/handle_key.h"
#include "people/mirror/sync_mirror.h"
#include "signals/cards/mac_person_card.h"
#include "signals/cards/person_handoff.h"
#include "signals/reading/group_threads.h"
#include "signals/reading/signal_rows.h"

namespace plimsy {
namespace person_details_test {

using Texts = std::vector<std::string>;

// Keys are the handle's keying form itself, so tests read plainly.
std::string plainKey(const std::string& handle) {
    // A handle that can't be normalized is keyed as it stands, so it still gets a key of its own.
    return "k:" + HandleKey::normalize(handle).value_or(handle);
}
const std::function<std::string(const std::string&)> kSalted = &plainKey;

// Labels pair with phones by position, and there may be fewer of them. A phone past the end of the
// labels has none.
MacCard card(Texts phones, std::vector<std::optional<std::string>> labels, Texts emails = {}) {
    MacCard c;
    c.phones = std::move(phones);
    c.phoneLabels = std::move(labels);
    c.emails = std::move(emails);
    return c;
}

// The handle is keyed here, as a signal row carries a key and not the handle itself.
SignalRow row(const std::string& handle, std::int64_t msgs, std::int64_t msgsMe,
              std::optional<std::string> lastMsgAt) {
    SignalRow r;
    r.h = plainKey(handle);
    r.msgs = msgs;
    r.msgsMe = msgsMe;
    r.lastMsgAt = std::move(lastMsgAt);
    return r;
}

// lastAt is in seconds. Without it the thread stays undated, which matters for the order of
// groups.
MacGroupThread thread(std::int64_t id, std::optional<std::string> name, Texts members,
                      std::optional<double> lastAt) {
    MacGroupThread t;
    t.chatRowID = id;
    t.name = std::move(name);
    t.members = std::move(members);
    if (lastAt) t.lastAt = AppleTime::fromSeconds(*lastAt);
    return t;
}

TEST(MacPersonDetails, CardsMergeOnTheDialablePart) {
    MacPersonDetails::Index index(nullptr, {row("4065550101", 5, 2, "2026-10-01")}, {}, &plainKey);
    // Two cards, six phones, three results. "(406) 555-0101" dials the same as "+1 406 555 0101",
    // and "ext. 7" is dropped before comparing. "letters" and "other letters" have no digits at
    // all, so they count as one. The first spelling met is kept.
    auto details = MacPersonDetails::of({card({"+1 406 555 0101", "406-555-0102", "letters", "other letters"},
                                              {"mobile", std::nullopt}, {"Ann@X.example"}),
                                         card({"(406) 555-0101", "406-555-0102 ext. 7"}, {"home", "work"},
                                              {"ann@x.example", "bo@x.example"})},
                                        {}, index, kSalted);
    EXPECT_EQ(details.phones, (Texts{"+1 406 555 0101", "406-555-0102", "letters"}));
    // The label comes from the entry that was kept: 406-555-0102 stays without one, although the
    // second card calls it "work".
    EXPECT_EQ(details.phoneLabels,
              (std::vector<std::optional<std::string>>{"mobile", std::nullopt, std::nullopt}));
    // History runs parallel to the phones, with an empty entry where no signals were found, so
    // both can be read by the same index.
    ASSERT_EQ(details.phoneHistory.size(), 3u);
    EXPECT_EQ(details.phoneHistory[0], (MacNumberHistory{5, 2, std::nullopt, "2026-10-01"}));
    EXPECT_EQ(details.phoneHistory[1], std::nullopt);
    // E-mail addresses are compared without regard to case, again keeping the first spelling.
    EXPECT_EQ(details.emails, (Texts{"Ann@X.example", "bo@x.example"}));

    // Without a keying function no history can be looked up, but the list still has one entry per
    // phone.
    auto unsalted = MacPersonDetails::of({card({"+1 406 555 0101"}, {})}, {}, index);
    EXPECT_EQ(unsalted.phoneHistory, (std::vector<std::optional<MacNumberHistory>>{std::nullopt}));
}

TEST(MacPersonDetails, IndexPhotosTotalsAndGroups) {
    SyncMirror mirror;
    mirror.names["late"] = SyncName({"k:a"}, "Ann", Bytes{3}, Date{200}, SyncDevice::phone);
    mirror.names["early"] = SyncName({"k:a", "k:b"}, "Ann", Bytes{1}, Date{100}, SyncDevice::phone);
    mirror.names["empty"] = SyncName({"k:c"}, "Cy", Bytes{}, Date{300}, SyncDevice::phone);
    MacPersonDetails::Index index(
        &mirror, {row("a", 2, 1, {}), row("a", 3, 3, "2026-01-02"), row("b", 0, 0, "2026-01-03")},
        {thread(1, std::nullopt, {"a", "b"}, std::nullopt), thread(2, "Team 10", {"a"}, std::nullopt),
         thread(3, "Team 9", {"b"}, std::nullopt), thread(4, std::nullopt, {"a", "b", "c", "d"}, 5000.0),
         thread(5, "Empty", {}, 9000.0)},
        [](const std::string& handle) { return "k:" + handle; });
    EXPECT_EQ(index.phonePhoto.at("k:a"), Bytes{3});  // the later name record, whatever the order
    EXPECT_EQ(index.phonePhoto.at("k:b"), Bytes{1});
    // The record for "k:c" is the newest of the three, but its photo is empty, so it isn't
    // indexed.
    EXPECT_FALSE(index.phonePhoto.count("k:c"));
    // The total adds up the two rows of "k:a", 2 + 3 = 5, while number holds the counts of a
    // single row, 3.
    EXPECT_EQ(index.total.at("k:a"), 5);
    EXPECT_EQ(index.number.at("k:a").msgs, 3);
    // A row without messages makes no number entry, even when it has a date.
    EXPECT_FALSE(index.number.count("k:b"));

    MacCard withPhoto;
    withPhoto.thumbnail = Bytes{9};
    // The card has a photo too, but one from the phone goes first. The card's is used when none of
    // the person's keys has a phone photo, as with "k:z" below.
    auto details = MacPersonDetails::of({withPhoto}, {"k:b", "k:a"}, index);
    EXPECT_EQ(details.photo, Bytes{3});  // "k:a" sorts first
    EXPECT_EQ(details.photoFrom, MacPhotoSource::iPhone);
    EXPECT_EQ(details.msgsTotal, 5);
    // A chat without a name is titled by its number of members. Chats 1 and 4 hold both "a" and
    // "b", who are one person here, and must not be listed twice. Chat 5 has the latest date but
    // no members, so it reaches nobody.
    std::vector<std::string> titles;
    for (const auto& g : details.groups) titles.push_back(g.title);
    // Dated first; then "Team 9" before "Team 10"; each chat once.
    EXPECT_EQ(titles, (Texts{"4 people", "2 people", "Team 9", "Team 10"}));

    auto cardPhoto = MacPersonDetails::of({withPhoto}, {"k:z"}, index);
    EXPECT_EQ(cardPhoto.photoFrom, MacPhotoSource::mac);
    EXPECT_EQ(thread(9, std::nullopt, {"a"}, std::nullopt).members.size(), 1u);
    MacPersonDetails::Index single(nullptr, {}, {thread(9, std::nullopt, {"a"}, std::nullopt)},
                                   [](const std::string& h) { return h; });
    EXPECT_EQ(single.groups.at("a")[0].title, "1 person");
}

TEST(MacPersonDetails, NumberHistory) {
    // No messages means no day, even with both dates set.
    EXPECT_EQ((MacNumberHistory{0, 0, "2026-01-01", "2026-01-02"}).day(), std::nullopt);
    EXPECT_EQ((MacNumberHistory{3, 3, "2026-01-01", "2026-01-02"}).day(), DayNumber::fromIso("2026-01-02"));
    // A date that can't be read is passed over for the other one.
    EXPECT_EQ((MacNumberHistory{3, 3, "2026-01-01", "garbage"}).day(), DayNumber::fromIso("2026-01-01"));
    // Two-way needs at least one message from the other side: 3 of 3 sent by the user is not, 2 of
    // 3 is.
    EXPECT_FALSE((MacNumberHistory{3, 3, {}, {}}).twoWay());
    EXPECT_TRUE((MacNumberHistory{3, 2, {}, {}}).twoWay());
}

TEST(MacPersonDetails, MessageChoiceAndPreferredPhone) {
    using Rule = AddressChoice::Rule;
    // Recent messages with the home number, all sent by the user: it does not count against a mobile.
    MacPersonDetails::Index index(nullptr, {row("4065550102", 4, 4, "2026-10-01")}, {}, &plainKey);
    // The home number comes first on the card and is the one with messages, but 4 of 4 were sent
    // by the user. The choice therefore falls to the labels, where mobile beats home.
    auto details = MacPersonDetails::of({card({"406-555-0102", "406-555-0101"}, {"home", "mobile"})}, {},
                                        index, kSalted);
    auto choice = details.messageChoice();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->address, "406-555-0101");
    EXPECT_EQ(choice->rule, Rule::cardLabel);
    EXPECT_EQ(details.preferredPhone(), "406-555-0101");

    // Two-way messages with the home number make it the one.
    MacPersonDetails::Index twoWay(nullptr, {row("4065550102", 4, 2, "2026-10-01")}, {}, &plainKey);
    // The same card, now with 2 of 4 messages received. The history decides before the labels are
    // looked at.
    auto texted = MacPersonDetails::of({card({"406-555-0102", "406-555-0101"}, {"home", "mobile"})}, {},
                                       twoWay, kSalted);
    EXPECT_EQ(texted.messageChoice()->rule, Rule::macLastMessaged);
    EXPECT_EQ(texted.preferredPhone(), "406-555-0102");

    // Only an address: the choice is the e-mail, and there is no preferred phone.
    MacPersonDetails mailOnly;
    mailOnly.emails = {"ann@x.example"};
    EXPECT_EQ(mailOnly.messageChoice(), std::nullopt);  // e-mails are not candidates
    MacPersonDetails none;
    EXPECT_EQ(none.preferredPhone(), std::nullopt);
}

TEST(PersonHandoff, LinksForAPerson) {
    MacPersonDetails mailOnly;
    mailOnly.emails = {"ann@x.example"};
    // A call needs a number. Message and FaceTime fall back to the e-mail address, although
    // messageChoice names no address for these same details.
    EXPECT_EQ(Handoff::url(MacHandoff::call, mailOnly), std::nullopt);
    EXPECT_EQ(Handoff::url(MacHandoff::message, mailOnly)->absoluteString(), "sms:ann@x.example");
    EXPECT_EQ(Handoff::url(MacHandoff::faceTime, mailOnly)->absoluteString(), "facetime:ann@x.example");
    EXPECT_EQ(Handoff::url(MacHandoff::email, mailOnly)->absoluteString(), "mailto:ann@x.example");

    MacPersonDetails phones;
    // The first entry has the better label but nothing to dial, so the call goes to the second.
    // The link carries its digits alone.
    phones.phones = {"no digits", "406-555-0101"};
    phones.phoneLabels = {"mobile", std::nullopt};
    phones.phoneHistory = {std::nullopt, std::nullopt};
    EXPECT_EQ(Handoff::url(MacHandoff::call, phones)->absoluteString(), "tel:4065550101");
    EXPECT_EQ(Handoff::url(MacHandoff::email, phones), std::nullopt);
}

TEST(MacPersonCard, FromARow) {
    MacPersonRow row;
    row.name = "Ann Lark";
    row.firstName = "Ann";
    row.company = "";
    row.cardCity = "Helena, MT";
    // The row and its details each hold a message count, and the card shows the larger: 7 over 4
    // here, then 12 over 7 further down.
    row.msgs90d = 7;
    row.details.msgsTotal = 4;
    row.details.emails = {"ann@x.example"};
    row.details.photo = Bytes{1};
    row.details.photoFrom = MacPhotoSource::mac;
    MacPersonCard card(row);
    EXPECT_EQ(card.subtitle(), "Helena, MT");
    EXPECT_EQ(card.msgsTotal, 7);
    EXPECT_TRUE(card.hasPhoto);
    EXPECT_TRUE(card.showsReach());
    EXPECT_FALSE(card.showsGroups());
    EXPECT_EQ(card.contextTitle(), "How you know Ann");

    // Only an empty company is left out of the subtitle. One made of spaces is kept as it is, so
    // with Butte the text is two spaces, the separator and the city.
    row.company = "  ";
    // Set directly on the row, past the constructor that would turn it into no city. An empty
    // phone city that is present still hides the card's Helena.
    row.phoneCity = "";
    row.details.msgsTotal = 12;
    MacPersonCard other(row);
    EXPECT_EQ(other.city, "");
    EXPECT_EQ(other.subtitle(), "  ");
    EXPECT_EQ(other.msgsTotal, 12);
    row.phoneCity = "Butte";
    EXPECT_EQ(MacPersonCard(row).subtitle(), "   \u00B7 Butte");

    auto handoffs = MacPersonCard::handoffs(row);
    // All four actions are returned whatever the person has. One that can't be done, such as the
    // call here, comes with no link.
    ASSERT_EQ(handoffs.size(), 4u);
    EXPECT_EQ(handoffs[0].first, MacHandoff::call);
    EXPECT_EQ(handoffs[0].second, std::nullopt);
    EXPECT_EQ(handoffs[2].second->absoluteString(), "mailto:ann@x.example");
}

}  // namespace person_details_test
}  // namespace plimsy
