/*
 * Covers the edits to a person's context line that are exchanged between devices. The constructor
 * tidies its input: it sorts the keys, derives the id from the smallest one and cleans both texts.
 * Decoding does none of this and keeps the values as they arrive, so the two ways of making an
 * edit are tested apart. applies() then decides whether an edit still fits the line a person has
 * now.
 */
#include "people/model/sync_context_edit.h"

#include <gtest/gtest.h>

#include "people/base/json_coding.h"
#include "people/sync/sync_person_key.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace context_edit_test {

// Trailing line ends are removed so that the fixture can equal the encoder's output exactly.
std::string golden(const std::string& name) {
    std::string text = testing::fixture("people", "model/" + name);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The fraction is an eighth of a second, which a binary floating-point number holds exactly, so
// converting to milliseconds and back loses nothing and the dates can be compared for equality.
const Date kActedAt = Date::since1970(1717250589.125);

TEST(SyncDevice, RawValues) {
    EXPECT_EQ(rawValue(SyncDevice::phone), "phone");
    EXPECT_EQ(syncDeviceFromRaw("mac"), SyncDevice::mac);
    EXPECT_EQ(syncDeviceFromRaw("Mac"), std::nullopt);
    EXPECT_EQ(json::decode(R"("phone")").get<SyncDevice>(), SyncDevice::phone);
    EXPECT_THROW(json::decode(R"("ipad")").get<SyncDevice>(), json::JsonError);
}

// With no keys there is no id to give, so the result is empty and not a made-up value.
TEST(SyncPersonKey, IdIsTheSmallestKey) {
    EXPECT_EQ(SyncPersonKey::id({"c", "a", "b"}), "a");
    EXPECT_EQ(SyncPersonKey::id({}), std::nullopt);
}

// Runs of spaces collapse and a blank text becomes none. The id is the smallest key followed by
// "|context"; without keys just the suffix is left.
TEST(SyncContextEdit, ConstructorNormalises) {
    SyncContextEdit edit({"c", "a", "b"}, "  met at   the gym ", "   ", kActedAt, SyncDevice::phone);
    EXPECT_EQ(edit.keys, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(edit.id, "a|context");
    EXPECT_EQ(edit.before, "met at the gym");
    EXPECT_EQ(edit.after, std::nullopt);
    EXPECT_EQ(edit.actedAt, kActedAt);

    SyncContextEdit noKeys({}, std::nullopt, "x", kActedAt, SyncDevice::mac);
    EXPECT_EQ(noKeys.id, "|context");
    // Same person, keys in another order: same id.
    EXPECT_EQ(SyncContextEdit({"b", "a", "a"}, std::nullopt, "x", kActedAt, SyncDevice::mac).id,
              SyncContextEdit({"a", "b"}, std::nullopt, "y", kActedAt, SyncDevice::mac).id);
}

// The edit's earlier text is compared with the current line, ignoring case, accents and spacing.
// An edit that started from nothing fits an absent or blank line, but not one that has since been
// filled in.
TEST(SyncContextEdit, AppliesToTheSameLineLoosely) {
    SyncContextEdit edit({"k"}, "Met at Café Roma", "new", kActedAt, SyncDevice::mac);
    EXPECT_TRUE(edit.applies("met at cafe  roma"));
    EXPECT_FALSE(edit.applies(std::nullopt));
    EXPECT_FALSE(edit.applies("met at the gym"));

    SyncContextEdit fromNothing({"k"}, std::nullopt, "new", kActedAt, SyncDevice::mac);
    EXPECT_TRUE(fromNothing.applies(std::nullopt));
    EXPECT_TRUE(fromNothing.applies("  "));
    EXPECT_FALSE(fromNothing.applies("x"));
}

TEST(SyncContextEdit, EncodesToGoldenBytesAndBack) {
    // The keys are given out of order so that the stored form shows the sorting done by the
    // constructor.
    SyncContextEdit edit({"ff00", "0a1b"}, "  met at   the gym ", "met at the gym \u00B7 Sam", kActedAt,
                         SyncDevice::mac);
    EXPECT_EQ(json::encode(edit), golden("sync_context_edit.json"));
    EXPECT_EQ(json::decode(golden("sync_context_edit.json")).get<SyncContextEdit>(), edit);

    SyncMacContextEdit queued{
        7, SyncContextEdit({"ff00", "0a1b"}, std::nullopt, std::nullopt, kActedAt, SyncDevice::mac)};
    EXPECT_EQ(json::encode(queued), golden("sync_mac_context_edit.json"));
    EXPECT_EQ(json::decode(golden("sync_mac_context_edit.json")).get<SyncMacContextEdit>(), queued);
}

TEST(SyncContextEdit, DecodingTakesValuesAsTheyStand) {
    // Keys stay as b, a and the id stays "x|context", although the constructor would have sorted
    // the keys and made "a|context". The absent texts read as none.
    auto edit = json::decode(R"({"i":"x|context","k":["b","a"],"at":0,"d":"mac"})").get<SyncContextEdit>();
    EXPECT_EQ(edit.keys, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(edit.id, "x|context");
    EXPECT_EQ(edit.before, std::nullopt);
    EXPECT_EQ(edit.after, std::nullopt);
    EXPECT_EQ(edit.actedAt, Date::since1970(0));

    auto untidy =
        json::decode(R"({"i":"x","k":[],"b":"  a  b ","at":1500,"d":"phone"})").get<SyncContextEdit>();
    EXPECT_EQ(untidy.before, "  a  b ");
    // Times are in milliseconds, so 1500 is 1.5 seconds.
    EXPECT_EQ(untidy.actedAt, Date::since1970(1.5));
}

TEST(SyncContextEdit, DecodingFailsOnMissingOrWrongValues) {
    // In order: no id, no keys, no time, no device, an unknown device, a time given as text, and
    // keys given as a single string.
    for (const char* text : {
             R"({"k":[],"at":0,"d":"mac"})",
             R"({"i":"x","at":0,"d":"mac"})",
             R"({"i":"x","k":[],"d":"mac"})",
             R"({"i":"x","k":[],"at":0})",
             R"({"i":"x","k":[],"at":0,"d":"ipad"})",
             R"({"i":"x","k":[],"at":"2024-01-01","d":"mac"})",
             R"({"i":"x","k":"a","at":0,"d":"mac"})",
         }) {
        EXPECT_THROW(json::decode(text).get<SyncContextEdit>(), json::JsonError) << text;
    }
    // The inner edit is complete, so it is the absent sequence number that causes the failure; the
    // next check leaves out the edit instead.
    EXPECT_THROW(json::decode(R"({"edit":{"i":"x","k":[],"at":0,"d":"mac"}})").get<SyncMacContextEdit>(),
                 json::JsonError);
    EXPECT_THROW(json::decode(R"({"seq":1})").get<SyncMacContextEdit>(), json::JsonError);
}

}  // namespace context_edit_test
}  // namespace plimsy
