/*
 * Checks how a contact record becomes a queue card, and how the dates behind the "since" line are
 * judged and chosen. The card tests start from one well-filled record, and the table test edits a
 * copy of it before building each card. The contacts-since tests cover two stages: realness reads
 * a whole list of people and gives a verdict on each date source, then day uses that verdict to
 * choose one person's date. The verdict must also survive a trip through JSON.
 */
#include "people/placing/card_builder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/orbit/contacts_since.h"
#include "people/orbit/orbit_pipeline.h"

namespace plimsy {
namespace placing_cards_test {

// Starting record for the card tests. The padded given name, the invalid first address, the
// mixed-case domain and the wrapped relation label each exercise a cleaning rule, so tidying them
// here would let FullRecord pass without testing those rules.
ContactRecord cardRecord() {
    ContactRecord record;
    record.identifier = "C-1";
    record.givenName = " Ann ";
    record.familyName = "Lee";
    record.organization = "North Pier";
    record.jobTitle = "Skipper";
    record.phones = {"(415) 555-0100"};
    record.emails = {"not an address", "Ann@Gmail.com", "ann@pier.com"};
    record.relatedNames = {{"_$!<Mother>!$_", "Ann"}, {"brother", "Bo"}};
    record.hasImage = true;
    return record;
}

TEST(CardBuilderCard, FullRecord) {
    const auto suggestion =
        Suggestion::make(Layer::friend_, Ring::second, Pull::hold, "r", SuggestionConfidence::guess);
    const auto since = Date::since1970(86400);
    const auto card = CardBuilder::card("p1", cardRecord(), 7, {"12 texts", "1 text", "met in 2019"},
                                        {suggestion}, {Layer::business}, since);
    EXPECT_EQ(card.id, "p1");
    EXPECT_EQ(card.displayName, "Ann Lee");
    EXPECT_EQ(card.organization, "North Pier");
    EXPECT_EQ(card.jobTitle, "Skipper");
    EXPECT_EQ(card.areaCode, "415");
    EXPECT_TRUE(card.hasPhoto);
    // Empty because the record has a family name, a usable phone and a usable address. The table
    // below shows the flags that appear when these are missing.
    EXPECT_TRUE(card.thinFlags.isEmpty());
    // Only the wording for texts changes, and the singular is kept: "1 text" becomes "1 message".
    // A line of another kind passes through as it is.
    EXPECT_EQ(card.evidence, (std::vector<std::string>{"12 messages", "1 message", "met in 2019"}));
    EXPECT_EQ(card.suggestions, std::vector<Suggestion>{suggestion});
    EXPECT_EQ(card.rank, 7);
    EXPECT_EQ(card.contactIdentifier, "C-1");
    const auto& more = card.moreContext;
    EXPECT_EQ(more.givenName, "Ann");
    EXPECT_EQ(more.emailDomain, "gmail.com");
    EXPECT_EQ(more.emailDomainKind, EmailDomainKind::personal);
    // Only the first related entry is shown. Its label loses the wrapper and the capital, then
    // joins the name with a colon.
    EXPECT_EQ(more.relatedName, "mother: Ann");
    EXPECT_EQ(more.areaCode, "415");
    EXPECT_FALSE(more.region);
    EXPECT_EQ(more.inContactsSince, since);
    EXPECT_EQ(more.alsoPlacedOn, std::vector<Layer>{Layer::business});
}

TEST(CardBuilderCard, ThinAndBlankFields) {
    struct Case {
        const char* name;
        // These are plain function pointers, so the lambdas in the table cannot capture anything;
        // a case works only through its argument.
        void (*edit)(ContactRecord&);
        void (*check)(const QueueCard&);
    };
    const std::vector<Case> cases{
        {"blank organization", [](ContactRecord& r) { r.organization = "   "; },
         [](const QueueCard& c) {
             EXPECT_FALSE(c.organization);
             EXPECT_FALSE(c.moreContext.organization);
         }},
        {"only invalid addresses",
         [](ContactRecord& r) {
             r.emails = {"x@", "nope"};
         },
         [](const QueueCard& c) {
             EXPECT_FALSE(c.moreContext.emailDomain);
             EXPECT_FALSE(c.moreContext.emailDomainKind);
             // Equality also proves that no other flag is set.
             EXPECT_EQ(c.thinFlags, ThinFlags::noEmail);
         }},
        {"work domain", [](ContactRecord& r) { r.emails = {"ann@Pier.COM"}; },
         [](const QueueCard& c) { EXPECT_EQ(c.moreContext.emailDomainKind, EmailDomainKind::work); }},
        {"blank family, no phone",
         [](ContactRecord& r) {
             r.familyName = "  ";
             // Two digits do not count as a phone, so the flag is set although the list is not
             // empty.
             r.phones = {"12"};
         },
         [](const QueueCard& c) {
             EXPECT_EQ(c.thinFlags, ThinFlags::noLastName | ThinFlags::noPhone);
             EXPECT_FALSE(c.moreContext.familyName);
         }},
        {"empty related label",
         [](ContactRecord& r) {
             // Without a label the name stands alone, with no leading colon.
             r.relatedNames = {{"", "Ann"}};
         },
         [](const QueueCard& c) { EXPECT_EQ(c.moreContext.relatedName, "Ann"); }},
        {"no related names", [](ContactRecord& r) { r.relatedNames.clear(); },
         [](const QueueCard& c) { EXPECT_FALSE(c.moreContext.relatedName); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case keeps one edit from leaking into the next.
        auto record = cardRecord();
        c.edit(record);
        c.check(CardBuilder::card("p", record, 1, {}, {}, {}, std::nullopt));
    }
    // The smaller number wins whichever side it is on.
    EXPECT_EQ(CardBuilder::effectiveHead(150, 40), 40);
    EXPECT_EQ(CardBuilder::effectiveHead(40, 150), 40);
}

// The two day arguments count whole days since 1970, while created is a moment in seconds: day 100
// is the same day as 100 * 86400. An argument left out leaves that source empty for the person.
OrbitPipeline::Person sincePerson(std::optional<Date> created,
                                  std::optional<std::int64_t> macDay = std::nullopt,
                                  std::optional<std::int64_t> calendarDay = std::nullopt) {
    OrbitPipeline::Person person;
    person.record.createdAt = created;
    if (macDay) person.signals.macCreatedAt = DayNumber(*macDay);
    if (calendarDay) person.signals.calendarFirstSeen = DayNumber(*calendarDay);
    return person;
}

TEST(ContactsSinceRealness, CountsAndCrowdedDays) {
    const auto people = [](int dated, int sameDay, int undated) {
        std::vector<OrbitPipeline::Person> list;
        for (int i = 0; i < dated; ++i) {
            // The first sameDay people share day 0 and the others get their own index as day: with
            // 10 dated and 5 on one day, indexes 0 to 4 fall on day 0 and 5 to 9 on five separate
            // days.
            const double day = i < sameDay ? 0 : i;
            // Both sources get the same day, so the two verdicts must agree. The extra minute
            // keeps the phone moment inside that day.
            list.push_back(sincePerson(Date::since1970(day * 86400 + 60), static_cast<std::int64_t>(day)));
        }
        for (int i = 0; i < undated; ++i) list.push_back(sincePerson(std::nullopt));
        return list;
    };
    struct Case {
        const char* name;
        int dated, sameDay, undated;
        bool real;
    };
    // The cases sit on the limits. Four dated people are too few even when everyone is dated; 19
    // of 100 is too small a share but 20 is enough; half of the dates on one day is allowed, 6 of
    // 10 is not.
    const std::vector<Case> cases{
        {"four distinct", 4, 0, 0, false},       {"19 of 100", 19, 0, 81, false},
        {"20 of 100", 20, 0, 80, true},          {"5 of 10 on one day", 10, 5, 0, true},
        {"6 of 10 on one day", 10, 6, 0, false},
    };
    for (const auto& c : cases) {
        const auto realness = ContactsSince::realness(people(c.dated, c.sameDay, c.undated));
        EXPECT_EQ(realness, (ContactsSince::Realness{c.real, c.real})) << c.name;
    }
    EXPECT_EQ(ContactsSince::realness({}), (ContactsSince::Realness{false, false}));
    // Ten minutes apart across midnight: two days.
    std::vector<OrbitPipeline::Person> midnight;
    // This loop lands on days 0 to 4 and the next on days 1 to 5, so no day holds more than two of
    // the ten.
    for (int i = 0; i < 5; ++i) midnight.push_back(sincePerson(Date::since1970(86400.0 * (i + 1) - 300)));
    for (int i = 0; i < 5; ++i) midnight.push_back(sincePerson(Date::since1970(86400.0 * (i + 1) + 300)));
    EXPECT_TRUE(ContactsSince::realness(midnight).phone);
}

TEST(ContactsSinceDay, BestRealSourceAndLine) {
    const auto lastOf2015 = Date::since1970(1451604600);  // 2015-12-31 23:30 UTC
    const auto person = sincePerson(lastOf2015, 100, 200);
    // The phone date comes first when its source is real, cut to the start of its UTC day:
    // 1451604600 becomes 1451520000.
    EXPECT_EQ(ContactsSince::day(person, {true, true}), Date::since1970(1451520000));
    EXPECT_EQ(ContactsSince::day(person, {false, true}), Date::since1970(100 * 86400.0));
    // The calendar day has no verdict of its own and is the last resort.
    EXPECT_EQ(ContactsSince::day(person, {false, false}), Date::since1970(200 * 86400.0));
    // The Mac source is real but this person has no Mac day, and the unreal phone date is not used
    // in its place.
    EXPECT_FALSE(ContactsSince::day(sincePerson(lastOf2015), {false, true}));
    // Half an hour before the UTC new year, a clock one hour ahead would already read 2016.
    EXPECT_EQ(ContactsSince::sinceLine(lastOf2015), "since 2015");
    EXPECT_EQ(ContactsSince::sinceLine(*ContactsSince::day(person, {true, false})), "since 2015");

    const ContactsSince::Realness realness{true, false};
    EXPECT_EQ(nlohmann::json(realness).dump(), R"({"mac":false,"phone":true})");
    EXPECT_EQ(nlohmann::json(realness).get<ContactsSince::Realness>(), realness);
    // A missing key must throw instead of being read as false.
    EXPECT_THROW(nlohmann::json::parse(R"({"phone":true})").get<ContactsSince::Realness>(), json::JsonError);
}

}  // namespace placing_cards_test
}  // namespace plimsy
