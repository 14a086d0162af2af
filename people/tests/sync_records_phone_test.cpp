/*
 * Checks the records that phone and Mac exchange, from how they are built to the exact text they
 * travel as. Constructors tidy what they are given (dropping, cutting, trimming), whereas decoding
 * keeps values as written, so the two paths are tested apart. A record's id names it and its
 * digest sums up its content; SyncItems gathers the lists and maps prefixed ids to digests. The
 * tests share one time and one pair of keys, and compare digests with SyncDigest::of over the
 * expected parts, which pins both the parts and their order.
 */
#include "people/sync/records/sync_phone_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/base/json_coding.h"
#include "people/sync/records/sync_digest.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace sync_records_phone_test {

// The fraction is an eighth of a second, which a double holds exactly and which is whole in
// milliseconds: the wire form is 1717250589125, and reading it back gives an equal Date.
const Date kAt = Date::since1970(1'717'250'589.125);
// Out of order, so the tests can tell two rules apart: ids start with "aaa", not with the first
// key given, while digests join the keys as given, "bbb,aaa".
const std::vector<std::string> kKeys{"bbb", "aaa"};

// Goes through text and not just a Json value, so number formatting and the parser are covered as
// well.
template <class T>
T roundTrip(const T& value) {
    return json::decode(json::encode(json::Json(value))).get<T>();
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(SyncPhoneRecordsTest, PlacementRules) {
    // A pull does not apply to the providers layer, so the leanIn given here is dropped by the
    // constructor without an error.
    SyncPlacement providers(kKeys, Layer::providers, Ring::outer, Pull::leanIn, kAt, SyncDevice::phone);
    EXPECT_EQ(providers.pull, std::nullopt);
    EXPECT_EQ(providers.id, "aaa|providers");
    EXPECT_EQ(providers.keys, kKeys);  // kept as given

    // A kind belongs to the business layer. For a friend both the kind and the final true, which
    // asks to state it, are ignored.
    SyncPlacement friendPlacement(kKeys, Layer::friend_, Ring::inner, Pull::hold, kAt, SyncDevice::mac,
                                  BusinessKind::boss, true);
    EXPECT_EQ(friendPlacement.kind, std::nullopt);
    EXPECT_FALSE(friendPlacement.saysKind());

    // The final true separates two states that have no business kind: "says there is none", stored
    // as an empty text, and "says nothing", stored as absent.
    SyncPlacement saysNone(kKeys, Layer::business, Ring::second, std::nullopt, kAt, SyncDevice::phone,
                           std::nullopt, true);
    SyncPlacement saysNothing(kKeys, Layer::business, Ring::second, std::nullopt, kAt, SyncDevice::phone);
    EXPECT_EQ(saysNone.kind, "");
    EXPECT_TRUE(saysNone.saysKind());
    EXPECT_EQ(saysNone.businessKind(), std::nullopt);
    EXPECT_EQ(saysNothing.kind, std::nullopt);
    // Both states leave the kind out of the digest, so a comparison of digests alone does not tell
    // them apart.
    EXPECT_EQ(saysNone.digest(), saysNothing.digest());
    // The empty text must reach the wire as a key of its own. Were it left out, the other side
    // would read "says nothing" and saysKind() would turn false.
    json::Json coded = saysNone;
    EXPECT_EQ(coded.at("kind"), "");
    SyncPlacement back = roundTrip(saysNone);
    EXPECT_EQ(back, saysNone);
    EXPECT_TRUE(back.saysKind());

    SyncPlacement investor(kKeys, Layer::business, Ring::second, Pull::leanIn, kAt, SyncDevice::phone,
                           BusinessKind::investor);
    EXPECT_EQ(investor.kind, "investor");
    EXPECT_EQ(investor.businessKind(), BusinessKind::investor);
    EXPECT_EQ(investor.digest(), SyncDigest::of({"bbb,aaa", "business", "second", "leanIn", "investor"}));

    // Without keys the part of the id before the bar is empty. The digest still has its four
    // parts, with "-" for the absent pull; a fifth part follows only when there is a kind, as with
    // the investor above.
    SyncPlacement noKeys({}, Layer::family, Ring::third, std::nullopt, kAt, SyncDevice::phone);
    EXPECT_EQ(noKeys.id, "|family");
    EXPECT_EQ(noKeys.digest(), SyncDigest::of({"", "family", "third", "-"}));
}

// The kind is held as text, so a value outside the enumeration survives decoding and counts in the
// digest, while businessKind() reports it as absent. Layer, ring and device are not so lenient.
TEST(SyncPhoneRecordsTest, PlacementDecodingKeepsAnUnknownKind) {
    auto placement = json::decode(R"({"id":"a|business","keys":["a"],"layer":"business","ring":"inner",)"
                                  R"("actedAt":1000,"device":"phone","kind":"astronaut"})")
                         .get<SyncPlacement>();
    EXPECT_EQ(placement.kind, "astronaut");
    EXPECT_EQ(placement.businessKind(), std::nullopt);
    // The wire counts milliseconds and Date counts seconds, so 1000 becomes 1.
    EXPECT_EQ(placement.actedAt, Date::since1970(1));
    EXPECT_EQ(placement.digest(), SyncDigest::of({"a", "business", "inner", "-", "astronaut"}));

    // Missing keys and unknown enumeration texts fail.
    EXPECT_THROW(
        json::decode(
            R"({"id":"a|x","keys":["a"],"layer":"work","ring":"inner","actedAt":1,"device":"phone"})")
            .get<SyncPlacement>(),
        json::JsonError);
    // Ring is what is missing here. The placement decoded above has no pull either and still
    // decodes, so absence is accepted for pull but not for ring.
    EXPECT_THROW(
        json::decode(R"({"id":"a|family","keys":["a"],"layer":"family","actedAt":1,"device":"phone"})")
            .get<SyncPlacement>(),
        json::JsonError);
    EXPECT_THROW(
        json::decode(R"({"id":"a","keys":["a"],"layer":"family","ring":"inner","actedAt":1,"device":"ipad"})")
            .get<SyncPlacement>(),
        json::JsonError);
}

// A star's digest includes its time, written by syncSecondsText. Both ends need the same text for
// the same instant, or equal stars would look different.
TEST(SyncPhoneRecordsTest, StarDigestCoversTheTime) {
    // A whole number of seconds keeps its ".0", and the starred flag is written as "1" or "0".
    SyncStar whole("thread1", true, Date::since1970(1'700'000'000), SyncDevice::phone);
    EXPECT_EQ(whole.digest(), SyncDigest::of({"thread1", "1", "1700000000.0"}));
    SyncStar fraction("thread1", false, kAt, SyncDevice::mac);
    EXPECT_EQ(fraction.digest(), SyncDigest::of({"thread1", "0", "1717250589.125"}));
    // The text is the short decimal that names the value, not the longer expansion of the nearest
    // double: 0.1 gives "0.1".
    EXPECT_EQ(syncSecondsText(Date::since1970(0.1)), "0.1");
    EXPECT_EQ(syncSecondsText(Date::since1970(1'700'000'000.123)), "1700000000.123");
    EXPECT_EQ(syncSecondsText(Date::since1970(-2.5)), "-2.5");
    // Read back from the wire's milliseconds, a time gives the same text.
    SyncStar wire = roundTrip(fraction);
    EXPECT_EQ(wire, fraction);
    EXPECT_EQ(wire.digest(), fraction.digest());
    SyncStar later = whole;
    // One second is enough to change the digest. Flags behave differently: their digest ignores
    // the time.
    later.actedAt = whole.actedAt.adding(1);
    EXPECT_NE(later.digest(), whole.digest());
}

// The reason "busy" is given to both flags, but the deferred one drops it and has "-" in its place
// in the digest.
TEST(SyncPhoneRecordsTest, FlagKeepsAReasonOnlyWhenExcluded) {
    SyncFlag deferred(kKeys, SyncFlag::Kind::deferred, "busy", kAt, SyncDevice::phone);
    SyncFlag excluded(kKeys, SyncFlag::Kind::excluded, "busy", kAt, SyncDevice::phone);
    EXPECT_EQ(deferred.reason, std::nullopt);
    EXPECT_EQ(excluded.reason, "busy");
    EXPECT_EQ(deferred.id, "aaa|deferred");
    EXPECT_EQ(excluded.id, "aaa|excluded");
    EXPECT_EQ(deferred.digest(), SyncDigest::of({"bbb,aaa", "deferred", "-"}));
    EXPECT_EQ(excluded.digest(), SyncDigest::of({"bbb,aaa", "excluded", "busy"}));
    // Changing time and device leaves the digest alone, so two flags that differ just in when and
    // where they were set count as the same content.
    SyncFlag moved = excluded;
    moved.actedAt = kAt.adding(99);
    moved.device = SyncDevice::mac;
    EXPECT_EQ(moved.digest(), excluded.digest());
    EXPECT_EQ(roundTrip(excluded), excluded);
    EXPECT_THROW(
        json::decode(R"({"id":"a","keys":[],"kind":"hidden","actedAt":1,"device":"mac"})").get<SyncFlag>(),
        json::JsonError);
}

// An oversized value does not fail the constructor: a photo is dropped whole, while names are cut.
TEST(SyncPhoneRecordsTest, NameLimits) {
    // The limit is inclusive: a photo of exactly maxPhotoBytes stays and one byte more loses it.
    Bytes exact(SyncName::maxPhotoBytes, 7);
    Bytes over(SyncName::maxPhotoBytes + 1, 7);
    EXPECT_TRUE(SyncName(kKeys, "Ann", exact, kAt, SyncDevice::phone).photo.has_value());
    SyncName dropped(kKeys, "Ann", over, kAt, SyncDevice::phone, "v1", "Ann Lee");
    EXPECT_EQ(dropped.photo, std::nullopt);
    EXPECT_EQ(dropped.fullName, "Ann Lee");  // the rest is still built
    EXPECT_EQ(dropped.id, "aaa");

    // The first name is cut to 64 scalars, never trimmed.
    SyncName longName(kKeys, " " + repeated("\u00E9", 70), std::nullopt, kAt, SyncDevice::phone);
    // The leading space counts as one of the 64 scalars, which leaves room for 63 of the 70
    // letters.
    EXPECT_EQ(longName.firstName, " " + repeated("\u00E9", 63));

    struct Case {
        std::optional<std::string> given;
        std::optional<std::string> kept;
    };
    // The first name is "Ann" in each case. The full name is trimmed first, then a blank one or
    // one equal to the first name becomes absent, and what is left is cut to 128 scalars.
    const Case cases[] = {
        {std::nullopt, std::nullopt}, {" \n\t ", std::nullopt},
        {"  Ann  ", std::nullopt},  // equals the first name once trimmed
        {" Ann Lee\n", "Ann Lee"},    {repeated("x", 130), repeated("x", 128)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            SyncName(kKeys, "Ann", std::nullopt, kAt, SyncDevice::phone, std::nullopt, c.given).fullName,
            c.kept);
    // Equal to the cut first name.
    SyncName cut(kKeys, repeated("n", 70), std::nullopt, kAt, SyncDevice::phone, std::nullopt,
                 repeated("n", 64));
    // The comparison uses the first name as stored. The 70 letters given were cut to 64, which
    // equals the 64 of the full name, so the full name adds nothing and is dropped.
    EXPECT_EQ(cut.fullName, std::nullopt);

    SyncName full(kKeys, "Ann", std::nullopt, kAt, SyncDevice::phone, std::nullopt, "Ann Lee");
    // The full name is shown when there is one, otherwise the first name.
    EXPECT_EQ(full.shownName(), "Ann Lee");
    EXPECT_EQ(full.withoutFullName().shownName(), "Ann");
    // The "full:" prefix marks the optional last part; the "-" before it stands for a name without
    // a photo.
    EXPECT_EQ(full.digest(), SyncDigest::of({"bbb,aaa", "Ann", "-", "full:Ann Lee"}));
}

// The photo's bytes are not put in the digest directly. With a version, the version stands for
// them; without one, a text derived from the bytes does.
TEST(SyncPhoneRecordsTest, NameDigestStandsForThePhotoByVersionOrHash) {
    SyncName a(kKeys, "Ann", Bytes{1, 2, 3}, kAt, SyncDevice::phone);
    SyncName b(kKeys, "Ann", Bytes{1, 2, 4}, kAt, SyncDevice::phone);
    EXPECT_NE(a.digest(), b.digest());
    EXPECT_EQ(a.digest(), SyncDigest::of({"bbb,aaa", "Ann", "A5BYxvLAy0ksUzsKTRTvd8wPeKvMztUofYShogEc+4E="}));
    // Same version, different bytes, same digest: a changed photo shows in the digest only if its
    // version changes too.
    SyncName av(kKeys, "Ann", Bytes{1, 2, 3}, kAt, SyncDevice::phone, "p7");
    SyncName bv(kKeys, "Ann", Bytes{1, 2, 4}, kAt, SyncDevice::phone, "p7");
    EXPECT_EQ(av.digest(), bv.digest());
    EXPECT_EQ(av.digest(), SyncDigest::of({"bbb,aaa", "Ann", "p7"}));
    SyncName back = roundTrip(av);
    EXPECT_EQ(back, av);
    EXPECT_EQ(json::Json(av).at("photo"), "AQID");
}

TEST(SyncPhoneRecordsTest, CrewKeepsOnlyPositiveOthersAndTrueSmart) {
    // Zero others and a false smart flag are stored as absent, so a plain crew has neither key on
    // the wire and neither part in its digest.
    SyncCrew plain("c1", "Climbing", {"k1", "k2"}, kAt, SyncDevice::phone, 0, false);
    EXPECT_EQ(plain.others, std::nullopt);
    EXPECT_EQ(plain.smart, std::nullopt);
    EXPECT_EQ(plain.count(), 2);
    json::Json coded = plain;
    EXPECT_FALSE(coded.contains("others"));
    EXPECT_FALSE(coded.contains("smart"));
    EXPECT_EQ(SyncCrew("c1", "x", {}, kAt, SyncDevice::phone, -3).others, std::nullopt);

    // The count adds the listed members to the others: 1 + 4 = 5. In the digest the others carry a
    // plus sign and smart is a word, so neither looks like the other.
    SyncCrew smart("c2", "Family", {"k1"}, kAt, SyncDevice::phone, 4, true);
    EXPECT_EQ(smart.count(), 5);
    EXPECT_EQ(smart.digest(), SyncDigest::of({"Family", "k1", "+4", "smart"}));
    EXPECT_EQ(plain.digest(), SyncDigest::of({"Climbing", "k1,k2"}));
    // The id is not part of a crew's digest. SyncItems::digests() puts it in the map key instead,
    // as "c:c1".
    SyncCrew renamed = plain;
    renamed.id = "other";
    EXPECT_EQ(renamed.digest(), plain.digest());
    EXPECT_EQ(roundTrip(smart), smart);

    // Decoding keeps a false flag as written.
    auto decoded =
        json::decode(R"({"id":"c","name":"n","members":[],"actedAt":1,"device":"phone","smart":false})")
            .get<SyncCrew>();
    // The constructor would have made this absent. Decoding does not apply that rule, so the
    // record can be written back as it came.
    EXPECT_EQ(decoded.smart, false);
}

TEST(SyncPhoneRecordsTest, LabelsNormaliseTagsCityReasonAndContext) {
    SyncPersonLabels labels(kKeys, {" Caf\u00E9 ", "cafe", "CAFE", "  ", "book   club"}, "  New   York ", kAt,
                            SyncDevice::phone, "  catch   up ", "  met at   the gym ");
    EXPECT_EQ(labels.id, "aaa");
    EXPECT_EQ(labels.tags, (std::vector<std::string>{"book club", "Caf\u00E9"}));
    EXPECT_EQ(labels.city, "New York");
    EXPECT_EQ(labels.reason, "catch up");
    EXPECT_EQ(labels.context, "met at the gym");
    // The first literal is split after \x1E because a hex escape takes in as many hex digits as
    // follow it, and C, a and f are hex digits. The prefixes r: and x: keep a reason and a context
    // apart when one of them is absent.
    EXPECT_EQ(labels.digest(), SyncDigest::of({"bbb,aaa",
                                               "book club\x1E"
                                               "Caf\u00E9",
                                               "New York", "r:catch up", "x:met at the gym"}));

    // 45 distinct tags keep the first 40 in fold order, not the first 40 given.
    std::vector<std::string> many;
    // Given in descending order, so the first 40 given would be tag44 down to tag05, while sorting
    // before the cut keeps tag00 to tag39. The leading zero makes text order match number order.
    for (int i = 44; i >= 0; --i) many.push_back("tag" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    SyncPersonLabels capped(kKeys, many, std::nullopt, kAt, SyncDevice::phone);
    ASSERT_EQ(capped.tags.size(), SyncPersonLabels::maxTags);
    EXPECT_EQ(capped.tags.front(), "tag00");
    EXPECT_EQ(capped.tags.back(), "tag39");

    // Limits count scalars: a reason counts characters.
    SyncPersonLabels cut(kKeys, {repeated("\u00E9", 70)}, repeated("c", 70), kAt, SyncDevice::phone,
                         repeated("e\u0301", 45));
    EXPECT_EQ(cut.tags, (std::vector<std::string>{repeated("\u00E9", 64)}));
    EXPECT_EQ(cut.city, repeated("c", 64));
    EXPECT_EQ(cut.reason, repeated("e\u0301", 40));

    // Whitespace of any of these sorts counts as nothing given. In the digest the tags then become
    // an empty text and the city "-", while reason and context leave no part at all.
    SyncPersonLabels blank(kKeys, {"", " "}, " ", kAt, SyncDevice::phone, "\t", "\n");
    EXPECT_TRUE(blank.isEmpty());
    EXPECT_EQ(blank.digest(), SyncDigest::of({"bbb,aaa", "", "-"}));

    // Width folding: full-width letters are the same tag.
    SyncPersonLabels wide(kKeys, {"\uFF32\uFF35\uFF2E", "run"}, std::nullopt, kAt, SyncDevice::phone);
    // Folding covers width and case together here, since the full-width letters are capitals and
    // the other tag is not.
    EXPECT_EQ(wide.tags.size(), 1u);
}

TEST(SyncPhoneRecordsTest, LabelsDecodeAsWritten) {
    auto labels =
        json::decode(R"({"id":"","keys":[],"tags":["b","B","a"],"city":"  x ","actedAt":5,"device":"mac"})")
            .get<SyncPersonLabels>();
    // Nothing is merged, sorted or trimmed when reading: "b" and "B" both stay, and so do the
    // spaces around the city.
    EXPECT_EQ(labels.tags, (std::vector<std::string>{"b", "B", "a"}));
    EXPECT_EQ(labels.city, "  x ");
    EXPECT_EQ(labels.reason, std::nullopt);
    EXPECT_EQ(roundTrip(labels), labels);
}

TEST(SyncPhoneRecordsTest, TombstonesCompareOverAllFields) {
    SyncTombstone a(SyncTombstone::Kind::crew, "c1", kAt, SyncDevice::phone);
    SyncTombstone b = a;
    // The device alone makes two tombstones unequal, although kind, id and time agree.
    b.device = SyncDevice::mac;
    EXPECT_NE(a, b);
    EXPECT_EQ(std::hash<SyncTombstone>{}(a), std::hash<SyncTombstone>{}(SyncTombstone(a)));
    EXPECT_EQ(roundTrip(a), a);
    // Keys come out in alphabetical order and the time in whole milliseconds, without a fraction.
    EXPECT_EQ(json::encode(json::Json(a)),
              R"({"actedAt":1717250589125,"device":"phone","id":"c1","kind":"crew"})");
    // A star has no tombstone kind, so this text is refused although its other fields are well
    // formed.
    EXPECT_THROW(
        json::decode(R"({"kind":"star","id":"x","actedAt":1,"device":"phone"})").get<SyncTombstone>(),
        json::JsonError);
}

TEST(SyncItemsTest, DigestsKeyEveryRecordAndLaterOnesWin) {
    // These two placements differ in ring but share the id "aaa|friend", so they compete for one
    // entry in the map.
    SyncPlacement first(kKeys, Layer::friend_, Ring::inner, Pull::hold, kAt, SyncDevice::phone);
    SyncPlacement second(kKeys, Layer::friend_, Ring::outer, Pull::hold, kAt, SyncDevice::phone);
    SyncItems items;
    items.placements = {first, second};
    items.stars = {SyncStar("t1", true, kAt, SyncDevice::phone)};
    items.flags = {SyncFlag(kKeys, SyncFlag::Kind::thatsMe, std::nullopt, kAt, SyncDevice::phone)};
    items.names = {SyncName(kKeys, "Ann", std::nullopt, kAt, SyncDevice::phone)};
    items.crews = std::vector<SyncCrew>{SyncCrew("c1", "Crew", {"aaa"}, kAt, SyncDevice::phone)};
    items.labels =
        std::vector<SyncPersonLabels>{SyncPersonLabels(kKeys, {"x"}, std::nullopt, kAt, SyncDevice::phone)};

    auto digests = items.digests();
    // Seven records give six entries, because the second placement replaces the first. The
    // prefixes are needed: the name and the labels both have the id "aaa" and would otherwise
    // overwrite each other.
    EXPECT_EQ(digests.size(), 6u);
    EXPECT_EQ(digests.at("p:aaa|friend"), second.digest());
    EXPECT_EQ(digests.at("s:t1"), items.stars[0].digest());
    EXPECT_EQ(digests.at("f:aaa|thatsMe"), items.flags[0].digest());
    EXPECT_EQ(digests.at("n:aaa"), items.names[0].digest());
    EXPECT_EQ(digests.at("c:c1"), (*items.crews)[0].digest());
    EXPECT_EQ(digests.at("l:aaa"), (*items.labels)[0].digest());
    EXPECT_FALSE(items.isEmpty());
    EXPECT_EQ(roundTrip(items), items);
}

TEST(SyncItemsTest, AbsentAndEmptyListsStayApart) {
    // Crews and labels may be missing and then stay absent, and writing the items again must not
    // invent the keys.
    SyncItems absent = json::decode(R"({"placements":[],"stars":[],"flags":[],"names":[]})").get<SyncItems>();
    EXPECT_TRUE(absent.isEmpty());
    EXPECT_EQ(absent.crews, std::nullopt);
    EXPECT_EQ(json::encode(json::Json(absent)), R"({"flags":[],"names":[],"placements":[],"stars":[]})");

    SyncItems empty = absent;
    empty.crews = std::vector<SyncCrew>{};
    empty.labels = std::vector<SyncPersonLabels>{};
    // Being empty and being equal are separate questions: both values hold no records and give the
    // same digests, but one has empty lists on the wire and the other has no such keys.
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_NE(empty, absent);
    EXPECT_EQ(json::encode(json::Json(empty)),
              R"({"crews":[],"flags":[],"labels":[],"names":[],"placements":[],"stars":[]})");
    EXPECT_EQ(roundTrip(empty), empty);
    EXPECT_EQ(empty.digests(), absent.digests());

    // Names are missing here. Unlike crews and labels, this list has to be present, even if empty.
    EXPECT_THROW(json::decode(R"({"placements":[],"stars":[],"flags":[]})").get<SyncItems>(),
                 json::JsonError);
}

TEST(SyncItemsTest, WithoutFullNames) {
    SyncItems plain;
    plain.names = {SyncName(kKeys, "Ann", std::nullopt, kAt, SyncDevice::phone)};
    // With no full name to remove, the copy equals the original.
    EXPECT_EQ(plain.withoutFullNames(), plain);
    SyncItems full = plain;
    // Photo and version are set so the test can show that stripping removes the full name and
    // leaves the photo, and that the neighbouring name is untouched.
    full.names.push_back(SyncName({"ccc"}, "Bo", Bytes{1}, kAt, SyncDevice::phone, "v", "Bo Diddley"));
    SyncItems stripped = full.withoutFullNames();
    EXPECT_EQ(stripped.names[1].fullName, std::nullopt);
    EXPECT_EQ(stripped.names[1].photo, Bytes{1});
    EXPECT_EQ(stripped.names[0], full.names[0]);
}

TEST(SyncItemsTest, CountsNeedAllSixKeys) {
    // Six different values, so two fields swapped in the encoding would show up in the text.
    SyncCounts counts{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(json::encode(json::Json(counts)),
              R"({"flags":4,"names":5,"people":2,"photos":6,"placements":1,"stars":3})");
    EXPECT_EQ(roundTrip(counts), counts);
    // Photos are missing here; a count left out is an error and is not read as 0.
    EXPECT_THROW(
        json::decode(R"({"flags":4,"names":5,"people":2,"placements":1,"stars":3})").get<SyncCounts>(),
        json::JsonError);
    // All six keys are present, but flags is a boolean, which is not accepted as the number 1.
    EXPECT_THROW(json::decode(R"({"flags":true,"names":5,"people":2,"photos":1,"placements":1,"stars":3})")
                     .get<SyncCounts>(),
                 json::JsonError);
}

}  // namespace sync_records_phone_test
}  // namespace plimsy

namespace plimsy {
namespace sync_records_phone_test {

// The wire form of one of every record, pinned byte for byte: the phone reads the same text.
TEST(SyncItemsTest, WireFormGolden) {
    SyncItems items;
    // Each record has its optional fields filled in, so the golden text covers those keys as well.
    items.placements = {SyncPlacement({"k1"}, Layer::business, Ring::second, Pull::letDrift, kAt,
                                      SyncDevice::phone, BusinessKind::vendor)};
    items.stars = {SyncStar("t1", true, Date::since1970(1'700'000'000), SyncDevice::mac)};
    items.flags = {SyncFlag({"k1"}, SyncFlag::Kind::excluded, "coworker", kAt, SyncDevice::phone)};
    items.names = {SyncName({"k1"}, "Ann", Bytes{1, 2, 3}, kAt, SyncDevice::phone, "v2", "Ann Lee")};
    items.crews = std::vector<SyncCrew>{SyncCrew("c1", "Run club", {"k1"}, kAt, SyncDevice::phone, 2, true)};
    items.labels = std::vector<SyncPersonLabels>{
        SyncPersonLabels({"k1"}, {"run"}, "Oslo", kAt, SyncDevice::mac, "catch up", "met at work")};
    // The encoder writes no final line break, while a text file may end in one, so line ends are
    // stripped before the byte comparison.
    std::string golden = testing::fixture("people", "records/items_full.json");
    while (!golden.empty() && (golden.back() == '\n' || golden.back() == '\r')) golden.pop_back();
    EXPECT_EQ(json::encode(json::Json(items)), golden);
    // Encoding alone would not show a field that is written but never read back, hence the second
    // direction.
    EXPECT_EQ(json::decode(golden).get<SyncItems>(), items);
}

}  // namespace sync_records_phone_test
}  // namespace plimsy
