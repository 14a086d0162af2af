/*
 * Checks the smaller repository values: errors, people filters, reach, picker state, weekly
 * figures and the bench file used for the rank check. JSON is tested both ways, by round trips
 * through encoded text and by a table of texts that must be refused. The bench tests build their
 * files from the same code they decode with, so the keys and the fingerprint agree unless a test
 * breaks one on purpose.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/handles/handle_key.h"
#include "people/repository/orbit_error.h"
#include "people/repository/picker.h"
#include "people/repository/progress.h"
#include "people/repository/reach.h"

namespace plimsy {
namespace repository_values_test {

Placement placed(Layer layer, Ring ring, std::optional<Pull> pull = std::nullopt) {
    return Placement::raw("p", layer, ring, pull, std::nullopt);
}

// Goes through encoded text and back, so the encoder and parser are covered along with the
// conversions. The type needs ==, and a failure prints the JSON.
template <class T>
void expectRoundTrip(const T& value) {
    json::Json written = value;
    EXPECT_EQ(json::decode(json::encode(written)).get<T>(), value) << json::encode(written);
}

TEST(OrbitErrorTest, CasesCompareByCaseAndText) {
    EXPECT_EQ(OrbitError::unknownCrew("c1"), OrbitError::unknownCrew("c1"));
    // The text is the same, so the case alone makes these unequal.
    EXPECT_FALSE(OrbitError::unknownCrew("c1") == OrbitError::unknownPerson("c1"));
    EXPECT_FALSE(OrbitError::unknownCrew("c1") == OrbitError::unknownCrew("c2"));
    EXPECT_FALSE(OrbitError::noOpenSession() == OrbitError::nothingToUndo());
    // invalidTag has no case of its own: it is a storage error with "tag: " put in front of the
    // text, and a caller cannot tell the two apart by comparing.
    EXPECT_EQ(OrbitError::invalidTag("blank"), OrbitError::storage("tag: blank"));
    EXPECT_STREQ(OrbitError::invalidTag("blank").what(), "tag: blank");
    // A case without text reports its own name through what().
    EXPECT_EQ(OrbitError::noAccess().text(), std::nullopt);
    EXPECT_STREQ(OrbitError::noAccess().what(), "noAccess");
}

TEST(PeopleFilterTest, Admits) {
    // With every set empty nothing is asked of a placement, so even a person with none is
    // admitted. One non-empty set, as below, already shuts that person out.
    EXPECT_TRUE(PeopleFilter::all.admits(std::vector<Placement>{}));
    PeopleFilter inner{{}, {Ring::inner}, {}};
    EXPECT_TRUE(inner.isActive());
    EXPECT_FALSE(inner.admits(std::vector<Placement>{}));
    PeopleFilter hold{{}, {}, {Pull::hold}};
    // A placement without a pull cannot satisfy a non-empty pull set.
    EXPECT_FALSE(hold.admits(placed(Layer::family, Ring::inner)));
    EXPECT_TRUE(hold.admits(placed(Layer::family, Ring::inner, Pull::hold)));
    // One placement must meet every set.
    PeopleFilter familyOuter{{Layer::family}, {Ring::outer}, {}};
    // The first placement fails on ring and the second on layer, and their halves are not
    // combined. In the next check family and outer meet in one placement.
    EXPECT_FALSE(
        familyOuter.admits({placed(Layer::family, Ring::inner), placed(Layer::business, Ring::outer)}));
    EXPECT_TRUE(
        familyOuter.admits({placed(Layer::business, Ring::outer), placed(Layer::family, Ring::outer)}));
}

TEST(RepositoryValuesTest, JsonRoundTrips) {
    expectRoundTrip(PeopleFilter{{Layer::family, Layer::friend_}, {Ring::outer}, {Pull::letDrift}});
    expectRoundTrip(PeopleFilter::all);
    expectRoundTrip(SharedItemSummary{PayloadKind::video, "Trip", "Lisbon", Bytes{1, 2, 3},
                                      Date::since1970(1700000000.5), "https://example.com/v", 12.5});
    expectRoundTrip(SharedItemSummary{PayloadKind::link, "Only a title", {}, {}, {}, {}, {}});
    expectRoundTrip(PersonReach{{ReachHandle{ReachHandle::Kind::phone, "mobile", "+1 555 0100"}},
                                {ReachHandle{ReachHandle::Kind::email, std::nullopt, "a@example.com"}},
                                {SourceAccountType::icloud, SourceAccountType::local}});
    expectRoundTrip(MemberName{"Ada", "Lovelace"});
    expectRoundTrip(WeekSoFar{5, 3, 2, 1, 4, 2, 7.5});
    expectRoundTrip(WeekSoFar{5, 3, 2, 1, 4, 2, std::nullopt});
    expectRoundTrip(RankCheck{40, 150, Date::since1970(1700000000), true});
    expectRoundTrip(OnboardingFlags{true, "contacts", 2});
    expectRoundTrip(PickerTab::frequent);
    expectRoundTrip(PayloadKind::message);
}

TEST(RepositoryValuesTest, JsonKeysAndRefusals) {
    // Empty sets are written as empty arrays. They have to be, since the refusals below show that
    // a filter lacking "pulls" does not read.
    EXPECT_EQ(json::encode(PeopleFilter::all), R"({"layers":[],"pulls":[],"rings":[]})");
    EXPECT_EQ(json::encode(ReachHandle{ReachHandle::Kind::phone, std::nullopt, "5550100"}),
              R"({"kind":"phone","value":"5550100"})");
    EXPECT_FALSE(json::Json(WeekSoFar{}).contains("medianMinutesPerBatch"));
    // The count is the one required key here; the other two read as absent.
    OnboardingFlags onlyCount = json::decode(R"({"macOfferDismissed":3})").get<OnboardingFlags>();
    EXPECT_EQ(onlyCount, (OnboardingFlags{std::nullopt, std::nullopt, 3}));
    // Pairs each text with the type that must refuse it. Between them they cover missing keys,
    // unknown enum names and wrong letter case.
    const std::pair<const char*, std::function<void(const json::Json&)>> refusals[] = {
        {R"({"layers":[],"rings":[]})", [](const json::Json& j) { (void)j.get<PeopleFilter>(); }},
        {R"({"layers":["cousins"],"rings":[],"pulls":[]})",
         [](const json::Json& j) { (void)j.get<PeopleFilter>(); }},
        {R"({"given":"Ada"})", [](const json::Json& j) { (void)j.get<MemberName>(); }},
        {R"({"done":true})", [](const json::Json& j) { (void)j.get<OnboardingFlags>(); }},
        {R"({"kind":"fax","value":"1"})", [](const json::Json& j) { (void)j.get<ReachHandle>(); }},
        {R"({"phones":[],"emails":[],"sources":["myspace"]})",
         [](const json::Json& j) { (void)j.get<PersonReach>(); }},
        {R"({"title":"no kind"})", [](const json::Json& j) { (void)j.get<SharedItemSummary>(); }},
        {R"("Closest")", [](const json::Json& j) { (void)j.get<PickerTab>(); }},
    };
    for (const auto& [text, read] : refusals) {
        SCOPED_TRACE(text);
        EXPECT_THROW(read(json::decode(text)), json::JsonError);
    }
}

TEST(RepositoryValuesTest, PickerAndSharedItemRules) {
    PickerQuery query;
    query.filter = PeopleFilter::all;
    // Text made only of spaces does not count as a search.
    query.text = "  ";
    EXPECT_FALSE(query.isFiltering());
    query.text = "a";
    EXPECT_TRUE(query.isFiltering());
    query.text = "";
    query.filter.rings = {Ring::second};
    EXPECT_TRUE(query.isFiltering());
    EXPECT_EQ(pickerTabFromRaw("closest"), PickerTab::closest);
    EXPECT_EQ(pickerTabFromRaw("Closest"), std::nullopt);
    EXPECT_EQ(payloadKindFromRaw("Video"), std::nullopt);

    // isVideo() goes by the last field and not by the kind: a photo with 0.0 there is a video, and
    // a video with nothing there is not.
    SharedItemSummary photo{PayloadKind::photo, "t", {}, {}, {}, {}, 0.0};
    EXPECT_TRUE(photo.isVideo());
    EXPECT_FALSE((SharedItemSummary{PayloadKind::video, "t", {}, {}, {}, {}, {}}).isVideo());

    PickerRow row{"p", "Ada Lovelace", "Ada", true, {}, {}, {}, {}, {}};
    PickerRow hit = row;
    hit.contextHit = "poet";
    EXPECT_FALSE(row == hit);
}

TEST(RepositoryValuesTest, AccountOrder) {
    using S = SourceAccountType;
    EXPECT_TRUE(PersonReach::ordered({}).empty());
    // Duplicates are dropped and the result follows the order of allSourceAccountTypes, whatever
    // the input order. Adding a type to that list also fixes its place here.
    EXPECT_EQ(PersonReach::ordered({S::local, S::icloud, S::local}), (std::vector<S>{S::icloud, S::local}));
    std::vector<S> reversed(allSourceAccountTypes.rbegin(), allSourceAccountTypes.rend());
    EXPECT_EQ(PersonReach::ordered(reversed),
              std::vector<S>(allSourceAccountTypes.begin(), allSourceAccountTypes.end()));
    PersonReach a{
        {ReachHandle{ReachHandle::Kind::phone, {}, "1"}, ReachHandle{ReachHandle::Kind::phone, {}, "2"}},
        {},
        {}};
    // The same two phones in the other order make a different reach.
    PersonReach b{{a.phones[1], a.phones[0]}, {}, {}};
    EXPECT_FALSE(a == b);
}

TEST(RepositoryValuesTest, WeekSoFarMath) {
    Suggestion familyInner{Layer::family, Ring::inner, Pull::hold, "why", SuggestionConfidence::rule};
    // With no placements and no suggestions there is no agreement to report, so the answer is
    // false and not trivially true.
    EXPECT_FALSE(WeekSoFarMath::isAsSuggested({}, {}));
    // Layer and ring must match but the pull may differ: leanIn still agrees with a suggested
    // hold.
    EXPECT_TRUE(
        WeekSoFarMath::isAsSuggested({placed(Layer::family, Ring::inner, Pull::leanIn)}, {familyInner}));
    EXPECT_FALSE(WeekSoFarMath::isAsSuggested({placed(Layer::family, Ring::second)}, {familyInner}));
    // One match is not enough: the friend placement has no suggestion behind it, so the whole set
    // fails.
    EXPECT_FALSE(WeekSoFarMath::isAsSuggested(
        {placed(Layer::family, Ring::inner), placed(Layer::friend_, Ring::inner)}, {familyInner}));
    EXPECT_EQ(WeekSoFarMath::median({}), std::nullopt);
    EXPECT_EQ(WeekSoFarMath::median({5}), 5);
    // The values are sorted first; the middle of the unsorted list would be 1.
    EXPECT_EQ(WeekSoFarMath::median({3, 1, 2}), 2);
    // An even count takes the mean of the middle two: (1 + 4) / 2 = 2.5.
    EXPECT_EQ(WeekSoFarMath::median({4, 1}), 2.5);
}

// Holds one code and builds bench files and keys from it. Schema, fingerprint and people are
// passed separately, so a test can spoil one part and leave the others valid.
class BenchFileTest : public ::testing::Test {
protected:
    const std::string code = "QRST-UVWX-YZ23-4567";  // its fingerprint has hex letters

    std::string file(const std::string& schema, const std::string& fingerprint, const json::Json& people) {
        return json::encode(
            json::Json{{"schema", schema}, {"salt_fingerprint", fingerprint}, {"people", people}});
    }
    // The result is dereferenced unchecked, so pass only handles that yield a key; text without
    // digits given as a phone would not do.
    std::string keyOf(const std::string& handle) { return *HandleKey::keyForRaw(code, handle); }
    static std::vector<NormalizedHandle> phone(const std::string& value) {
        return {NormalizedHandle{HandleKind::phone, value}};
    }
};

TEST_F(BenchFileTest, DecodeRefusalsInOrder) {
    std::string fingerprint = HandleKey::fingerprint(code);
    // Returns the refusal text, or nullopt if the file was accepted, and also checks that the
    // error has the bad-file kind.
    auto refusal = [&](const std::string& bytes) -> std::optional<std::string> {
        try {
            BenchTop150::decode(bytes, code);
        } catch (const OrbitError& error) {
            EXPECT_EQ(error.kind(), OrbitError::Kind::badBenchFile);
            return error.text();
        }
        return std::nullopt;
    };
    EXPECT_EQ(refusal("not json"), "not a bench file");
    // Valid JSON without "people" gets the same text as bytes that are not JSON at all.
    EXPECT_EQ(refusal(R"({"schema":"plimsy-bench-top150/1","salt_fingerprint":"x"})"), "not a bench file");
    // Schema and fingerprint are both wrong here, and the schema is reported, so it is checked
    // first.
    EXPECT_EQ(refusal(file("plimsy-bench-top150/2", "wrong", json::Json::array())),
              "schema plimsy-bench-top150/2");
    EXPECT_EQ(refusal(file("", fingerprint, json::Json::array())), "schema ");
    std::string upper = fingerprint;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // If the fingerprint had digits only, upper-casing would change nothing and the next check
    // could not show that the comparison is case-sensitive.
    ASSERT_NE(upper, fingerprint);
    EXPECT_EQ(refusal(file("plimsy-bench-top150/1", upper, json::Json::array())),
              "made with a different code");
    BenchTop150 empty =
        BenchTop150::decode(file("plimsy-bench-top150/1", fingerprint, json::Json::array()), code);
    // An empty people list is a valid file. Both counts are 0, since the second one is the number
    // of bench people compared and not a fixed 150.
    EXPECT_EQ(empty.overlap({phone("5550100")}, code), (RankCheck::Counts{0, 0}));
}

TEST_F(BenchFileTest, OverlapClaimsTheBestFreeBenchPerson) {
    json::Json people = json::Json::array();
    // Bench person i gets the key of 5551000000 + i, so the last digits of a phone below name the
    // person it matches.
    for (int i = 0; i < 200; ++i)
        people.push_back(json::Json::array({keyOf("555" + std::to_string(1000000 + i))}));
    // Bench people 3 and 7 share a second key.
    people[3].push_back(keyOf("shared@example.com"));
    people[7].push_back(keyOf("shared@example.com"));
    BenchTop150 bench =
        BenchTop150::decode(file("plimsy-bench-top150/1", HandleKey::fingerprint(code), people), code);
    EXPECT_EQ(bench.people.size(), 200u);

    // Entries claim bench people in list order, and each bench person can be claimed once. Order
    // matters: with the shared address first, it would take 3, the phone for 3 would find nobody
    // free, and the total would drop to 2.
    std::vector<std::vector<NormalizedHandle>> phoneTop{
        phone("5551000003"),                                          // claims 3
        {NormalizedHandle{HandleKind::email, "Shared@Example.com"}},  // 3 taken: claims 7
        phone("5551000005"),
        phone("5551000005"),  // 5 counts once
        phone("5551000170"),  // beyond the 150th
        {NormalizedHandle{HandleKind::phone, "no digits"}},
    };
    // Persons 3, 7 and 5 are claimed. The repeated 5, person 170 and the phone without digits add
    // nothing. The second count stops at 150 although the file holds 200 people.
    EXPECT_EQ(bench.overlap(phoneTop, code), (RankCheck::Counts{3, 150}));

    // The cap applies to the phone's list too. These 150 entries match nobody but still use up the
    // places, so the 151st, which would match person 1, is not looked at.
    std::vector<std::vector<NormalizedHandle>> late(150, phone("5559999999"));
    late.push_back(phone("5551000001"));
    EXPECT_EQ(bench.overlap(late, code).overlap, 0);
}

}  // namespace repository_values_test
}  // namespace plimsy
