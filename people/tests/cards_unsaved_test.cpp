/*
 * Covers phone numbers that have messages but no contact card. UnsavedNumber::key turns a raw
 * number into a comparable id, and UnsavedPile::make uses ids to drop repeats and numbers that
 * already have a card, then splits the rest into waiting and deferred. AskWords builds the message
 * that asks such a person who they are.
 */
#include "people/repository/unsaved_pile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/cards/ask_words.h"

namespace plimsy {
namespace cards_unsaved_test {

// The id doubles as the number, and a deferral is given in seconds since 1970; leaving it out
// makes the number a waiting one.
UnsavedNumber unsavedNumber(const char* id, std::optional<double> deferredAt = std::nullopt,
                            std::int64_t msgs = 0) {
    UnsavedNumber number;
    number.id = id;
    number.number = id;
    number.msgs = msgs;
    if (deferredAt) number.deferredAt = Date::since1970(*deferredAt);
    return number;
}

std::vector<std::string> unsavedIds(const std::vector<UnsavedNumber>& numbers) {
    std::vector<std::string> ids;
    for (const auto& number : numbers) ids.push_back(number.id);
    return ids;
}

TEST(UnsavedNumberKey, NormalisedThenDigits) {
    // A number that can be normalized gives its full form, a short one like "12" gives its bare
    // digits, and text without digits gives no key.
    EXPECT_FALSE(UnsavedNumber::key("   "));
    EXPECT_EQ(UnsavedNumber::key("12"), "12");
    EXPECT_EQ(UnsavedNumber::key("(415) 555-0100"), "+14155550100");
    EXPECT_FALSE(UnsavedNumber::key("no digits"));
    auto number = unsavedNumber("+14155550100");
    EXPECT_EQ(number.display(), "(415) 555-0100");
    EXPECT_TRUE(number.isOneToOne());
    // One group thread is enough to end one-to-one, which selects the other situation sentence in
    // an ask message.
    number.threads = {{"t", std::nullopt, 3}};
    EXPECT_FALSE(number.isOneToOne());
}

TEST(UnsavedPileMake, FiltersRepeatsAndDeferrals) {
    EXPECT_TRUE(UnsavedPile::make({}, {}).isEmpty());
    // The first "a" wins, so the later one with a deferral is dropped and "a" keeps waiting. "b"
    // stays behind "a" despite its 99 messages, because waiting numbers keep their input order.
    // Deferred ones run from latest to earliest, and "d1" and "d3", both at 100, stay in input
    // order.
    const std::vector<UnsavedNumber> numbers{unsavedNumber("a", std::nullopt, 1),
                                             unsavedNumber("card", 50),
                                             unsavedNumber("d1", 100),
                                             unsavedNumber("b", std::nullopt, 99),
                                             unsavedNumber("a", 300),
                                             unsavedNumber("d2", 200),
                                             unsavedNumber("d3", 100),
                                             unsavedNumber("future", 4e9)};
    const auto pile = UnsavedPile::make(numbers, {"card"});
    EXPECT_EQ(unsavedIds(pile.waiting), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(unsavedIds(pile.deferred), (std::vector<std::string>{"future", "d2", "d1", "d3"}));
    EXPECT_FALSE(pile.isEmpty());
}

TEST(UnsavedThreadJson, NameOptional) {
    const UnsavedThread thread{"t1", std::nullopt, 4};
    // A missing name leaves its key out instead of writing null; "people" is required on reading.
    EXPECT_EQ(nlohmann::json(thread).dump(), R"({"id":"t1","people":4})");
    const UnsavedThread named{"t2", "Climbing", 3};
    EXPECT_EQ(nlohmann::json(named).get<UnsavedThread>(), named);
    EXPECT_THROW(nlohmann::json::parse(R"({"id":"t"})").get<UnsavedThread>(), json::JsonError);
}

TEST(AskWordsBody, GreetingSituationRequestAndSignOff) {
    const std::string oneToOne = " We've been texting but I don't have your contact card saved.";
    const std::string group = " We are in a group chat together but I don't have your contact card.";
    const std::string plain = " I would love to confirm who you are so I can update my contacts.";
    const std::string attached =
        " I'm attaching mine and would love to confirm who you are so I can update my contacts.";
    struct Case {
        const char* given;
        const char* family;
        bool oneToOne, plimsyLine, withCard;
        std::string expected;
    };
    // A blank given and family name drop the "It's" sentence, and one of them alone is enough to
    // keep it. The flags then choose the situation, the request with or without an attached card,
    // and a closing line set off by an empty line.
    const std::vector<Case> cases{
        {"", " \t", true, false, false, "Hi." + oneToOne + plain},
        {"", "Lee", false, false, true, "Hi. It's Lee." + group + attached},
        {" Ann ", "Lee", true, true, false,
         "Hi. It's Ann Lee." + oneToOne + plain + "\n\n" + AskWords::plimsyLineText()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AskWords::body(c.given, c.family, c.oneToOne, c.plimsyLine, c.withCard), c.expected);
    }
    // Checks the opening and that something follows, so the rest of the line can change without
    // breaking this test.
    EXPECT_TRUE(AskWords::plimsyLineText().starts_with("Sent with "));
    EXPECT_GT(AskWords::plimsyLineText().size(), std::string("Sent with ").size());
}

}  // namespace cards_unsaved_test
}  // namespace plimsy
