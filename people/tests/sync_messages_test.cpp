/*
 * Checks the JSON form of the four sync messages: hello, delta, push and ack. Stored fixtures with
 * many fields filled in are decoded, compared value by value and written back byte for byte, while
 * small messages built in code show what is left out when a field is empty. The later tests take
 * those fixtures, remove or replace one part at a time and expect one and the same protocol error.
 * Fixture text and encoder output therefore have to agree exactly, including key order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "people/base/json.h"
#include "people/sync/sync_errors.h"
#include "people/sync/sync_messages.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace sync_messages_test {

// Trailing newlines are stripped because the encoder writes none, and the round-trip test compares
// whole texts.
std::string golden(const char* name) {
    std::string text = plimsy::testing::fixture("people", std::string("sync/") + name);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

SyncMessage decode(const std::string& text) {
    return SyncMessage::decode(viewOf(text));
}
std::string encode(const SyncMessage& message) {
    return textOf(message.encoded());
}

// The error must equal the malformed "message" error exactly. An exception of another type, such
// as a plain JSON error, is not caught here and so fails the test.
void expectMalformedMessage(const std::string& text) {
    try {
        decode(text);
        ADD_FAILURE() << "decoded: " << text;
    } catch (const SyncProtocolError& error) {
        EXPECT_EQ(error, SyncProtocolError::malformed("message")) << text;
    }
}

// Shared by two tests, since the same text stands alone and nested inside a hello.
const char* kWantsApp = R"({"push":true,"restore":false,"rows":true,"stars":true,"threads":true})";

TEST(SyncMessagesTest, WantsGoldens) {
    // The app and the share sheet differ in two wishes: the app asks for rows and push, and the
    // share sheet for neither.
    EXPECT_EQ(json::encode(nlohmann::json(SyncWants::app())), kWantsApp);
    EXPECT_EQ(json::encode(nlohmann::json(SyncWants::shareSheet())),
              R"({"push":false,"restore":false,"rows":false,"stars":true,"threads":true})");
}

TEST(SyncMessagesTest, HelloWithOnlyItsRequiredFields) {
    // The four optional arguments are absent, and the date has a fraction of 123 ms to show that
    // milliseconds are kept.
    SyncHello hello(7, std::nullopt, std::nullopt, std::nullopt, std::nullopt, SyncWants::app(),
                    Date::since1970(1'700'000'000.123));
    std::string text = encode(hello);
    // The payload sits under "_0" inside the case name, so the wants object is followed by three
    // closing braces.
    EXPECT_EQ(text,
              std::string(R"({"hello":{"_0":{"sentAt":1700000000123,"v":7,"wants":)") + kWantsApp + "}}}");
    SyncMessage back = decode(text);
    ASSERT_TRUE(back.hello());
    EXPECT_EQ(*back.hello(), hello);
    EXPECT_FALSE(back.hello()->macMark);
    EXPECT_FALSE(back.hello()->epoch);
    EXPECT_FALSE(back.hello()->seq);
    EXPECT_FALSE(back.hello()->contactKeysDigest);
    EXPECT_FALSE(back.hello()->reconnect);
}

// Every message with every field, nested records included, reads and writes back byte for
// byte: keys sorted at every level, dates in milliseconds (fractions too), bytes in Base64.
TEST(SyncMessagesTest, FullMessagesRoundTripByteForByte) {
    for (const char* name : {"message_hello_full.json", "message_delta_full.json", "message_push_full.json",
                             "message_ack_full.json"}) {
        std::string text = golden(name);
        SyncMessage message = decode(text);
        // Text to message to text catches lost or reordered fields. The next check decodes once
        // more, so that equality of the messages is tested as well.
        EXPECT_EQ(encode(message), text) << name;
        EXPECT_EQ(decode(encode(message)), message) << name;
    }
}

TEST(SyncMessagesTest, FullMessagesReadTheRightValues) {
    SyncMessage delta = decode(golden("message_delta_full.json"));
    ASSERT_EQ(delta.kind(), SyncMessage::Kind::delta);
    const SyncDelta& d = *delta.delta();
    ASSERT_TRUE(d.bundle);
    EXPECT_EQ(d.bundle->salt_fingerprint, "ce5ff0c7");
    // Half a millisecond beyond 500 ms survives, so dates are not rounded to whole milliseconds.
    EXPECT_EQ(d.stars.at(0).actedAt, Date::since1970(1'700'000'000.5005));
    EXPECT_EQ(d.generatedAt, Date::since1970(1'700'000'000.777));
    ASSERT_TRUE(d.reconnect);
    EXPECT_EQ(d.reconnect->acts.at(0).effect(), SyncReconnectAct::Effect::snoozeFor(14));
    ASSERT_TRUE(d.bookCounts);
    EXPECT_EQ(d.bookCounts->contacts, 500);
    // Contacts are present and placed is absent in the same record, so the optional counts stand
    // independently of each other.
    EXPECT_FALSE(d.bookCounts->placed);

    SyncMessage push = decode(golden("message_push_full.json"));
    ASSERT_TRUE(push.push());
    ASSERT_TRUE(push.push()->reconnect);
    EXPECT_TRUE(push.push()->reconnect->running);
    EXPECT_EQ(push.push()->sends, (SyncSends{"2023-11", 9}));

    SyncMessage hello = decode(golden("message_hello_full.json"));
    ASSERT_TRUE(hello.hello());
    EXPECT_EQ(hello.hello()->linkedInSwitch->by, LinkedInSwitchStamp::By::debug);
    EXPECT_EQ(hello.hello()->linkedIn->rows, 12);
}

TEST(SyncMessagesTest, AckWithNoFields) {
    // An ack without fields still carries an empty payload object. Further down, an ack with no
    // "_0" at all is refused.
    EXPECT_EQ(encode(SyncAck{}), R"({"ack":{"_0":{}}})");
    SyncMessage back = decode(R"({"ack":{"_0":{}}})");
    ASSERT_TRUE(back.ack());
    EXPECT_EQ(*back.ack(), SyncAck{});
}

TEST(SyncMessagesTest, PushLeavesAnEmptyLabelsRemovedOut) {
    // The constructor turns an empty labelsRemoved list into an absent one, so the key disappears
    // from the text. The list of removed items is also empty here, but it is required and is
    // written as [].
    SyncPush push("e", 1, SyncItems{}, {}, SyncCounts{}, std::vector<std::string>{});
    EXPECT_FALSE(push.labelsRemoved);
    std::string text = encode(push);
    EXPECT_EQ(text.find("labelsRemoved"), std::string::npos);
    EXPECT_EQ(
        text,
        R"({"push":{"_0":{"counts":{"flags":0,"names":0,"people":0,"photos":0,"placements":0,"stars":0},)"
        R"("epoch":"e","items":{"flags":[],"names":[],"placements":[],"stars":[]},"removed":[],"seq":1}}})");
    SyncPush kept("e", 1, SyncItems{}, {}, SyncCounts{}, std::vector<std::string>{"a"});
    // A list with an entry is kept as given.
    EXPECT_EQ(kept.labelsRemoved, std::vector<std::string>{"a"});
}

TEST(SyncMessagesTest, DeltaConstructorLeavesTheLaterFieldsEmpty) {
    // The constructor has no arguments for the later fields, so they start out absent, and
    // threadsOnly starts as false.
    SyncDelta delta("m", true, std::nullopt, {}, std::nullopt, std::nullopt, "e", std::nullopt, SyncCounts{},
                    std::nullopt, Date::since1970(1));
    EXPECT_FALSE(delta.threadsOnly);
    EXPECT_FALSE(delta.macChanges || delta.linkedIn || delta.linkedInSwitch || delta.bookCounts ||
                 delta.reconnect);
    // Required fields are written even when false, zero or empty, while absent ones leave no key.
    // One second becomes 1000 in generatedAt.
    EXPECT_EQ(
        encode(delta),
        R"({"delta":{"_0":{"epoch":"e","full":true,"generatedAt":1000,"macMark":"m","mirrorCounts":{"flags":0,)"
        R"("names":0,"people":0,"photos":0,"placements":0,"stars":0},"stars":[],"threadsOnly":false}}})");
}

TEST(SyncMessagesTest, EnvelopeCountsOnlyCaseNames) {
    std::string ack = R"({"_0":{}})";
    // An unknown key beside one case name is ignored, but two known names make the message
    // ambiguous, and none leaves nothing to read.
    EXPECT_TRUE(decode(R"({"ack":)" + ack + R"(,"x":1})").ack());
    expectMalformedMessage(R"({"ack":)" + ack + R"(,"push":)" + ack + "}");
    expectMalformedMessage("{}");
    // Case names are matched exactly, so a capital letter makes the key unknown and leaves the
    // message without a case.
    expectMalformedMessage(R"({"Ack":{"_0":{}}})");
    expectMalformedMessage(R"({"ack":{}})");         // no "_0"
    expectMalformedMessage(R"({"ack":{"_0":[]}})");  // payload not an object
    expectMalformedMessage(R"({"ack":[]})");
    // Text that is not JSON, and JSON that is not an object, end in the same error as a bad
    // payload.
    expectMalformedMessage("");
    expectMalformedMessage("[1]");
}

// Required fields at every depth: removing any one makes the whole message unreadable.
TEST(SyncMessagesTest, MissingRequiredFieldsAreMalformedMessage) {
    // A path of one key names a field of the payload itself, and a longer one leads into nested
    // records, as with bookCounts, linkedIn, quietTwoYears.
    struct Case {
        const char* file;
        std::vector<const char*> path;  // object keys from the payload down; the last is removed
    };
    const std::vector<Case> cases{
        {"message_hello_full.json", {"wants"}},
        {"message_hello_full.json", {"sentAt"}},
        {"message_hello_full.json", {"v"}},
        {"message_hello_full.json", {"wants", "rows"}},
        {"message_hello_full.json", {"wants", "threads"}},
        {"message_hello_full.json", {"wants", "stars"}},
        {"message_hello_full.json", {"wants", "restore"}},
        {"message_hello_full.json", {"wants", "push"}},
        {"message_hello_full.json", {"linkedIn", "answers"}},
        {"message_hello_full.json", {"linkedInSwitch", "by"}},
        {"message_delta_full.json", {"threadsOnly"}},
        {"message_delta_full.json", {"macMark"}},
        {"message_delta_full.json", {"full"}},
        {"message_delta_full.json", {"stars"}},
        {"message_delta_full.json", {"epoch"}},
        {"message_delta_full.json", {"mirrorCounts"}},
        {"message_delta_full.json", {"mirrorCounts", "photos"}},
        {"message_delta_full.json", {"generatedAt"}},
        {"message_delta_full.json", {"bookCounts", "groupChatsActive"}},
        {"message_delta_full.json", {"bookCounts", "linkedIn", "quietTwoYears"}},
        {"message_delta_full.json", {"linkedIn", "taken"}},
        {"message_delta_full.json", {"bundle", "rows"}},
        {"message_push_full.json", {"epoch"}},
        {"message_push_full.json", {"seq"}},
        {"message_push_full.json", {"items"}},
        {"message_push_full.json", {"removed"}},
        {"message_push_full.json", {"counts"}},
        {"message_push_full.json", {"sends", "month"}},
        {"message_push_full.json", {"reconnect", "at"}},
        {"message_push_full.json", {"reconnect", "cy"}},  // optional: stays readable (checked below)
    };
    for (const Case& c : cases) {
        // The fixture is read afresh for every case, so removals do not add up.
        nlohmann::json message = json::decode(golden(c.file));
        // The one top-level key is the case name, so taking the first entry finds the payload
        // without knowing which message it is.
        nlohmann::json* at = &message.begin().value()["_0"];
        // Stops one key early, so that "at" ends on the object that holds the field to remove.
        for (std::size_t i = 0; i + 1 < c.path.size(); ++i) at = &(*at)[c.path[i]];
        // Guards the table itself: a misspelled path would otherwise remove nothing, and the case
        // would not test the field it names.
        ASSERT_TRUE(at->contains(c.path.back())) << c.file << " " << c.path.back();
        at->erase(c.path.back());
        std::string text = json::encode(message);
        // Turned into a string first, because comparing two char pointers would compare addresses
        // and not the text.
        if (std::string(c.path.back()) == "cy") {
            EXPECT_NO_THROW(decode(text));
        } else {
            expectMalformedMessage(text);
        }
    }
}

TEST(SyncMessagesTest, OptionalFieldsReadAsAbsent) {
    nlohmann::json message = json::decode(golden("message_delta_full.json"));
    nlohmann::json& delta = message["delta"]["_0"];
    // All ten keys go at once, which shows that a delta stays readable on its required fields
    // alone.
    for (const char* key : {"bundle", "contactKeys", "contactKeysDigest", "seq", "restore", "macChanges",
                            "linkedIn", "linkedInSwitch", "bookCounts", "reconnect"})
        delta.erase(key);
    SyncMessage back = decode(json::encode(message));
    const SyncDelta& d = *back.delta();
    EXPECT_FALSE(d.bundle || d.contactKeys || d.contactKeysDigest || d.seq || d.restore || d.macChanges ||
                 d.linkedIn || d.linkedInSwitch || d.bookCounts || d.reconnect);
    // A required field left in place still reads its value.
    EXPECT_EQ(d.macMark, "mk-5");
}

TEST(SyncMessagesTest, WrongTypesAnywhereAreMalformedMessage) {
    // Puts a wrong value at the end of the path in a fresh copy of the fixture. It walks the keys
    // in the same way as the removal test but overwrites the last one instead of erasing it.
    auto with = [](const char* file, const std::vector<const char*>& path, nlohmann::json value) {
        nlohmann::json message = json::decode(golden(file));
        nlohmann::json* at = &message.begin().value()["_0"];
        for (std::size_t i = 0; i + 1 < path.size(); ++i) at = &(*at)[path[i]];
        (*at)[path.back()] = std::move(value);
        return json::encode(message);
    };
    expectMalformedMessage(with("message_hello_full.json", {"v"}, "7"));
    expectMalformedMessage(with("message_hello_full.json", {"reconnect"}, 1));
    expectMalformedMessage(with("message_hello_full.json", {"sentAt"}, "2023-11-14T22:13:20Z"));
    expectMalformedMessage(with("message_delta_full.json", {"stars"}, nlohmann::json::object()));
    // Null does not stand in for a required field: it is refused here, although it reads as absent
    // for optional ones elsewhere.
    expectMalformedMessage(with("message_delta_full.json", {"threadsOnly"}, nullptr));
    expectMalformedMessage(
        with("message_delta_full.json", {"reconnect", "a"},
             json::decode(R"([{"id":"x","s":"q:1","k":"sz","at":1}])")));  // no subject key
    // The subject is well formed this time, so the unknown kind "zz" is what gets the act refused.
    expectMalformedMessage(with("message_delta_full.json", {"reconnect", "a"},
                                json::decode(R"([{"id":"x","s":"p:1","k":"zz","at":1}])")));  // no act kind
    // The type is right but the value is not: a bundle format of 99 is refused with the same
    // error.
    expectMalformedMessage(with("message_delta_full.json", {"bundle", "format"}, 99));
    // A fraction is not cut down to a whole number.
    expectMalformedMessage(with("message_push_full.json", {"seq"}, 1.5));
    expectMalformedMessage(with("message_push_full.json", {"removed"}, json::decode(R"([{"kind":"x"}])")));
}

TEST(SyncMessagesTest, EveryCaseTravelsUnderItsName) {
    // These names are the envelope keys on the wire, so changing one would make messages
    // unreadable to the other side.
    EXPECT_EQ(caseName(SyncMessage::Kind::hello), "hello");
    EXPECT_EQ(caseName(SyncMessage::Kind::delta), "delta");
    EXPECT_EQ(caseName(SyncMessage::Kind::push), "push");
    EXPECT_EQ(caseName(SyncMessage::Kind::ack), "ack");
    EXPECT_EQ(decode(golden("message_push_full.json")).kind(), SyncMessage::Kind::push);
}

}  // namespace sync_messages_test
}  // namespace plimsy
