// The LinkedIn records' JSON forms: omitted optionals, required keys, one-key cases and wire dates.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/linkedin/linkedin_answer.h"
#include "people/linkedin/linkedin_keeper.h"
#include "people/linkedin/linkedin_row.h"
#include "people/linkedin/linkedin_saved_lines.h"
#include "people/linkedin/linkedin_tags.h"

namespace plimsy {
namespace linkedin_records_test {

// Pins the JSON that the LinkedIn records read and write, along with the small rules built into
// the records themselves. Most checks pass a text or a value through decoded() and encoded() and
// compare the whole result, so a renamed key, a null in place of a missing one or a changed date
// unit shows up at once. Failures are expected as json::JsonError. The quarter second is exact in
// a double and reaches the wire as 1700000000250, which proves that dates travel in milliseconds.
const Date kAt = Date::since1970(1'700'000'000.25);

// Parsing and filling the record are two steps, and a test that expects a JsonError accepts it
// from either one.
template <class T>
T decoded(const std::string& text) {
    return json::decode(text).get<T>();
}

// Goes through nlohmann::json, whose objects keep their keys sorted, so expected texts have to
// list keys in alphabetical order.
template <class T>
std::string encoded(const T& value) {
    return json::encode(nlohmann::json(value));
}

// The arguments go by position, with several flags and empty optionals side by side, so a change
// to the order of imported() can compile and still give a different row.
LinkedInRow importedRow() {
    return LinkedInRow::imported("https://linkedin.example/in/a", "Ada Lane", "Acme", "CTO", kAt,
                                 std::nullopt, 3, std::nullopt, true, false, std::nullopt, true, false,
                                 LinkedInMatch::likely("p1"), 0.0, std::nullopt, 2);
}

TEST(LinkedInRecords, ImportedRowWritesDefaultsAndLeavesOptionalsOut) {
    nlohmann::json json = importedRow();
    // An optional without a value must be missing altogether; a key written as null would still
    // count as contained.
    for (const char* absent :
         {"sharedEmployer", "phoneLastAt", "reconnectReason", "updateAsk", "updateDone", "reasonAt",
          "matchMove", "email", "knownThrough", "sharedEra", "lastMessageAt"})
        EXPECT_FALSE(json.contains(absent)) << absent;
    // Empty lists and false flags are written, because the reader demands these keys.
    EXPECT_EQ(json["candidates"], nlohmann::json::array());
    EXPECT_EQ(json["places"], nlohmann::json::array());
    EXPECT_EQ(json["tags"], nlohmann::json::array());
    EXPECT_EQ(json["matchAuto"], false);
    EXPECT_EQ(json["sharedEmployerOverlap"], false);
    EXPECT_EQ(json["reachBackOutScore"], 0);  // a zero score is still written
    EXPECT_EQ(json["connectedOn"], 1'700'000'000'250);
    // A case with a person is an object with one key, and the person sits inside it under "_0".
    EXPECT_EQ(json["match"], nlohmann::json::parse(R"({"likely":{"_0":"p1"}})"));
}

// Fields are moved off their defaults, as one that both writing and reading forgot would otherwise
// still compare equal.
TEST(LinkedInRecords, FullRowRoundTrips) {
    LinkedInRow row = importedRow();
    row.email = "ada@mail.example";
    row.sharedEra = LinkedInSharedEra{"Acme", "2015–2018"};
    row.sharedEmployer = "Acme";
    row.phoneLastAt = kAt;
    row.match = LinkedInMatch::confirmed("p1");
    row.matchAuto = true;
    row.candidates = {"p2", "p3"};
    row.reconnectReason = "Catch up";
    row.updateAsk = LinkedInUpdateAsk{{{"company", "replace"}}, kAt};
    row.places = {LinkedInPlace(Layer::business, Ring::inner, Pull::leanIn, BusinessKind::investor)};
    // The dates are a second apart, so writing them under each other's keys would break the round
    // trip.
    row.updateDone = LinkedInUpdateDone{kAt, kAt.adding(1), true};
    row.tags = {"climbing"};
    row.reasonAt = kAt;
    row.matchMove =
        LinkedInMatchMoveReceipt{"p1", {"climbing"}, {"climbing"}, std::nullopt, "Catch up", std::nullopt};
    row.sharedEmployerOverlap = true;
    EXPECT_EQ(decoded<LinkedInRow>(encoded(row)), row);
}

TEST(LinkedInRecords, RowNeedsItsRequiredKeys) {
    nlohmann::json json = importedRow();
    // With these three gone the row must still read, which also makes it the smallest valid base
    // for the loop below.
    for (const char* optional : {"connectedOn", "reachBackOutScore", "matchRank"}) json.erase(optional);
    LinkedInRow bare = json.get<LinkedInRow>();
    EXPECT_FALSE(bare.connectedOn);
    EXPECT_FALSE(bare.matchRank);
    for (const char* required : {"profileURL", "name", "company", "title", "messageCount", "endorsedYou",
                                 "youEndorsed", "hasHistory", "archived", "match", "matchAuto", "candidates",
                                 "places", "tags", "sharedEmployerOverlap"}) {
        // A fresh copy loses one key at a time, so the failure can be put down to that key alone.
        nlohmann::json without = json;
        without.erase(required);
        EXPECT_THROW(without.get<LinkedInRow>(), json::JsonError) << required;
    }
    nlohmann::json wrongType = json;
    // A number is not accepted for a flag, even 0. The rest of the row is valid, so the type is
    // the one reason to fail.
    wrongType["archived"] = 0;
    EXPECT_THROW(wrongType.get<LinkedInRow>(), json::JsonError);
}

TEST(LinkedInRecords, MatchAndAnswerCases) {
    // The same message covers too many known keys and none at all, as in {"maybe":{}}.
    const std::string tooMany = "Invalid number of keys found, expected one.";
    struct Case {
        std::string json;
        std::optional<LinkedInMatch> match;  // nothing: fails
        // Empty means that any JsonError will do and its text is not compared.
        std::string error;
    };
    // Unknown keys are not counted: "rejected" beside "note" reads well, while "maybe" alone
    // leaves zero cases. A known case still needs the right content, so {"likely":{}} and
    // {"none":1} fail for reasons other than the key count.
    const Case matches[] = {
        {R"({"none":{}})", LinkedInMatch::none(), ""},
        {R"({"likely":{"_0":"p1"}})", LinkedInMatch::likely("p1"), ""},
        {R"({"rejected":{"_0":"p2"},"note":1})", LinkedInMatch::rejected("p2"), ""},
        {R"({"likely":{}})", std::nullopt, ""},
        {R"({"likely":{"_0":"p1"},"confirmed":{"_0":"p1"}})", std::nullopt, tooMany},
        {R"({"maybe":{}})", std::nullopt, tooMany},
        {R"({"none":1})", std::nullopt, ""},
    };
    for (const Case& c : matches) {
        if (c.match) {
            EXPECT_EQ(decoded<LinkedInMatch>(c.json), *c.match) << c.json;
            continue;
        }
        // EXPECT_THROW cannot compare the message, so the error is caught by hand, and the line
        // after the decode reports a text that was wrongly accepted.
        try {
            decoded<LinkedInMatch>(c.json);
            ADD_FAILURE() << c.json;
        } catch (const json::JsonError& error) {
            if (!c.error.empty()) {
                EXPECT_EQ(error.what(), c.error) << c.json;
            }
        }
    }
    EXPECT_NE(LinkedInMatch::likely("p1"), LinkedInMatch::confirmed("p1"));
    EXPECT_NE(LinkedInMatch::confirmed("p1"), LinkedInMatch::confirmed("p2"));

    EXPECT_EQ(encoded(LinkedInAnswer::samePerson("p1")), R"({"samePerson":{"_0":"p1"}})");
    EXPECT_EQ(encoded(LinkedInAnswer::archive()), R"({"archive":{}})");
    // undoAuto carries no person, and one sent along is ignored instead of failing the answer.
    EXPECT_EQ(decoded<LinkedInAnswer>(R"({"undoAuto":{"_0":"x"}})"), LinkedInAnswer::undoAuto());
    EXPECT_EQ(decoded<LinkedInAnswer>(R"({"linkTo":{"_0":"p9"}})"), LinkedInAnswer::linkTo("p9"));
    EXPECT_THROW(decoded<LinkedInAnswer>(R"({"samePerson":{}})"), json::JsonError);
    try {
        decoded<LinkedInAnswer>(R"({"archive":{},"unarchive":{}})");
        ADD_FAILURE();
    } catch (const json::JsonError& error) {
        EXPECT_EQ(error.what(), tooMany);
    }
}

TEST(LinkedInRecords, ShortKeyRecords) {
    struct Case {
        std::string name;
        std::string json;
        // Hides the record type, so that one table can hold texts for different records.
        std::function<std::string(const std::string&)> roundTrip;
    };
    // The argument is there for its type alone; its value goes unused and a default-built record
    // is enough.
    auto through = [](auto tag) {
        return [](const std::string& text) { return encoded(decoded<decltype(tag)>(text)); };
    };
    // The same short key can mean different things: "d" is the device in the places and tags edits
    // but the whole record in the applied edit. The tags edit keeps both "a" and "A", because
    // reading does not clean.
    const Case cases[] = {
        {"update ask", R"({"at":1700000000250,"c":{"company":"replace","title":"leave"}})",
         through(LinkedInUpdateAsk{})},
        {"update done", R"({"a":1700000000250,"at":1700000001000,"x":false})", through(LinkedInUpdateDone{})},
        {"place", R"({"k":"investor","p":"leanIn","r":"inner","y":"business"})", through(LinkedInPlace{})},
        {"place without pull", R"({"r":"outer","y":"providers"})", through(LinkedInPlace{})},
        {"places edit", R"({"at":1700000000250,"d":"mac","pl":[],"u":"https://linkedin.example/in/a"})",
         through(SyncLinkedInPlaces{})},
        {"applied edit", R"({"d":{"a":1,"at":2,"x":true},"u":"u1"})", through(SyncLinkedInUpdateDone{})},
        {"saved line", R"({"at":1700000000250,"n":2,"x":"Hi there"})", through(LinkedInSavedLine{})},
        {"tags edit", R"({"at":1700000000250,"d":"phone","tg":["a","A"],"u":"u1"})",
         through(SyncLinkedInTags{})},
        {"receipt", R"({"ct":[],"p":"p1","rt":["x"]})", through(LinkedInMatchMoveReceipt{})},
        {"plan person", R"({"included":true,"profileURL":"u1"})", through(LinkedInPlanPerson{})},
    };
    for (const Case& c : cases) EXPECT_EQ(c.roundTrip(c.json), c.json) << c.name;

    // The long names must fail, which shows that the reader has no fallback from the short keys to
    // the field names.
    const std::pair<std::string, std::string> failing[] = {
        {"ask without at", R"({"c":{"title":"leave"}})"},
        {"ask with long names", R"({"choices":{},"askedAt":1})"},
        {"done without x", R"({"a":1,"at":2})"},
        {"done with long names", R"({"askedAt":1,"doneAt":2,"undone":false})"},
        {"place with an unknown ring", R"({"r":"middle","y":"friend"})"},
        {"receipt without ct", R"({"p":"p1","rt":[]})"},
        {"line without slot", R"({"at":1,"x":"hi"})"},
    };
    // The first word of the name picks the record to decode. A name with any other start ends up
    // as a saved line, so a new kind of record needs its own branch.
    for (const auto& [name, text] : failing) {
        EXPECT_THROW(
            {
                if (name.starts_with("ask"))
                    decoded<LinkedInUpdateAsk>(text);
                else if (name.starts_with("done"))
                    decoded<LinkedInUpdateDone>(text);
                else if (name.starts_with("place"))
                    decoded<LinkedInPlace>(text);
                else if (name.starts_with("receipt"))
                    decoded<LinkedInMatchMoveReceipt>(text);
                else
                    decoded<LinkedInSavedLine>(text);
            },
            json::JsonError)
            << name;
    }
}

// Cleaning belongs to the building constructor. A record read from the wire keeps what was sent,
// even where building would have dropped it.
TEST(LinkedInRecords, WireEditsCleanOnBuildingOnlyAndNameThemselves) {
    const std::vector<LinkedInPlace> twoFriends{
        LinkedInPlace(Layer::friend_, Ring::outer, std::nullopt, std::nullopt),
        LinkedInPlace(Layer::friend_, Ring::inner, std::nullopt, std::nullopt)};
    SyncLinkedInPlaces built("u1", twoFriends, kAt, SyncDevice::mac);
    // Two places of one Type are reduced to the last, the inner one.
    EXPECT_EQ(built.places, std::vector<LinkedInPlace>{twoFriends[1]});
    // Reading gives an empty edit whose places can then be set directly, past the constructor that
    // would clean them.
    SyncLinkedInPlaces read = decoded<SyncLinkedInPlaces>(encoded(SyncLinkedInPlaces{}));
    read.places = twoFriends;
    EXPECT_EQ(decoded<SyncLinkedInPlaces>(encoded(read)).places, twoFriends);

    SyncLinkedInPlaces onMac = built;
    // The device is part of equality, so the same edit made on the other side counts as different.
    onMac.device = SyncDevice::phone;
    EXPECT_NE(onMac, built);

    SyncLinkedInTags tags("u1", {"Climbing", "climbing", "Chess"}, kAt, SyncDevice::phone);
    // "climbing" is dropped as a repeat that differs in case, and the first spelling stays.
    EXPECT_EQ(tags.tags, (std::vector<std::string>{"Climbing", "Chess"}));

    // The id is the address, a bar and a fixed suffix, the form the sync ledger uses for what is
    // in flight. An empty address still leaves the bar in place.
    EXPECT_EQ(SyncLinkedInPlaces{}.id(), "|places");
    EXPECT_EQ(SyncLinkedInUpdateDone{}.id(), "|applied");
    EXPECT_EQ(tags.id(), "u1|tags");
}

// A choice survives when both its field and its word are lawful. Here "shout" is no word for a
// title and "add" is refused for the phone, so company and profile remain and the date is
// untouched.
TEST(LinkedInRecords, UpdateAskKeepsOnlyItsLawfulPart) {
    LinkedInUpdateAsk ask{
        {{"company", "replace"}, {"title", "shout"}, {"phone", "add"}, {"profile", "moveToContext"}}, kAt};
    LinkedInUpdateAsk lawful = ask.lawful();
    EXPECT_EQ(lawful.choices,
              (std::map<std::string, std::string>{{"company", "replace"}, {"profile", "moveToContext"}}));
    EXPECT_EQ(lawful.askedAt, kAt);
    // Names are matched by exact case, so nothing is left of this ask, and an ask without choices
    // counts as a skip.
    LinkedInUpdateAsk capital{{{"Company", "replace"}}, kAt};
    EXPECT_TRUE(capital.lawful().isSkip());
    EXPECT_EQ(encoded(LinkedInUpdateAsk{{}, Date::since1970(1)}), R"({"at":1000,"c":{}})");
    // A millisecond is enough to make two asks different, as the date is what tells one ask from
    // the next.
    EXPECT_NE((LinkedInUpdateAsk{{}, kAt}), (LinkedInUpdateAsk{{}, kAt.adding(0.001)}));
}

TEST(LinkedInRecords, KeeperKeepsLinesOnceAndPlansAsSet) {
    InMemoryLinkedInKeeper keeper;
    EXPECT_TRUE(keeper.linkedInKeptLines("c1").empty());
    // A line is kept once whether the repeat comes in the same call or a later one, and new lines
    // go to the end: A, B, then C.
    keeper.keepLinkedInLines({"A", "B", "A"}, "c1");
    keeper.keepLinkedInLines({"B", "C"}, "c1");
    EXPECT_EQ(keeper.linkedInKeptLines("c1"), (std::vector<std::string>{"A", "B", "C"}));
    // Removing a line that was not kept, such as "Z", does nothing, and the others stay in order.
    keeper.removeLinkedInLines({"Z", "B"}, "c1");
    EXPECT_EQ(keeper.linkedInKeptLines("c1"), (std::vector<std::string>{"A", "C"}));

    EXPECT_TRUE(keeper.linkedInPlanPeople("plan").empty());
    // The second call replaces the whole list instead of adding to it, so u1 is gone afterwards.
    keeper.setLinkedInPlanPeople({{"u1", true}, {"u1", true}}, "plan");
    keeper.setLinkedInPlanPeople({{"u2", false}}, "plan");
    EXPECT_EQ(keeper.linkedInPlanPeople("plan"), (std::vector<LinkedInPlanPerson>{{"u2", false}}));
    LinkedInPlanPerson in{"u1", true};
    LinkedInPlanPerson out{"u1", false};
    // Being included or not makes two entries unequal, but the id is the address alone, so both
    // still stand for the same person.
    EXPECT_NE(in, out);
    EXPECT_EQ(in.id(), out.id());
}

}  // namespace linkedin_records_test
}  // namespace plimsy
