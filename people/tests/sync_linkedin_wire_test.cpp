// The LinkedIn records of the sync: the wire row (its JSON, its equality, and rows to and from
// it) and the answer record; also the Mac's LinkedIn record and its counts.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/linkedin/linkedin_records.h"
#include "people/linkedin/linkedin_row.h"
#include "people/sync/sync_linkedin_answer.h"
#include "people/sync/sync_linkedin_row.h"

namespace plimsy {
namespace sync_linkedin_wire_test {

// A quarter of a second is exact in binary and in milliseconds, so the expected JSON has no
// rounding in it.
const Date kWireAt = Date::since1970(1'700'000'000.25);

template <class T>
std::string wireText(const T& value) {
    return json::encode(nlohmann::json(value));
}

SyncLinkedInRow wireRead(const std::string& text) {
    return json::decode(text).get<SyncLinkedInRow>();
}

// Rank and score are set whatever the match is, which lets the tests see when a conversion keeps
// or drops them. The remaining fields keep their defaults.
LinkedInRow wireRowOf(LinkedInMatch match) {
    LinkedInRow row;
    row.profileURL = "u";
    row.name = "Ada Lane";
    row.match = std::move(match);
    row.matchRank = 2;
    row.reachBackOutScore = 1.5;
    return row;
}

// Covers the short keys of the wire row, what may be left out, and which inputs are refused.
TEST(SyncLinkedInRow, JsonForm) {
    SyncLinkedInRow bare;
    bare.profileURL = "u";
    bare.name = "n";
    // Unset optional fields leave no key behind, so a bare row is just its name and URL.
    EXPECT_EQ(wireText(bare), R"({"n":"n","u":"u"})");
    // An explicit null reads as absent, and an unknown key is skipped.
    EXPECT_EQ(wireRead(R"({"u":"u","n":"n","c":null,"zz":1})"), bare);
    EXPECT_EQ(wireRead(R"({"u":"u","n":"n","mk":"l"})").matchKind, SyncLinkedInRow::MatchKind::likely);
    // An unknown match letter is an error, not a silent "no match". A missing name and a number
    // sent as text are refused in the same way.
    EXPECT_THROW(wireRead(R"({"u":"u","n":"n","mk":"x"})"), json::JsonError);
    EXPECT_THROW(wireRead(R"({"u":"u","mk":"l"})"), json::JsonError);
    EXPECT_THROW(wireRead(R"({"u":"u","n":"n","m":"3"})"), json::JsonError);
    // Present but empty is kept apart from absent: an empty tag list and a false flag are real
    // values, so the row no longer equals the bare one.
    const SyncLinkedInRow emptyTags = wireRead(R"({"u":"u","n":"n","tg":[],"ey":false})");
    EXPECT_EQ(emptyTags.tags, std::vector<std::string>{});
    EXPECT_EQ(emptyTags.endorsedYou, false);
    EXPECT_FALSE(emptyTags == bare);

    SyncLinkedInRow full = bare;
    full.connectedOn = kWireAt;
    // The two parts of the place left as nullopt write no key, so it comes out with just its ring
    // and layer.
    full.places =
        std::vector<LinkedInPlace>{LinkedInPlace(Layer::friend_, Ring::third, std::nullopt, std::nullopt)};
    full.otherKeys = std::vector<std::vector<std::string>>{{"a", "b"}};
    full.score = 2.25;
    // Keys are sorted by their short names, not by field order, and the date is in milliseconds.
    EXPECT_EQ(
        wireText(full),
        R"({"mc":[["a","b"]],"n":"n","o":1700000000250,"pl":[{"r":"third","y":"friend"}],"s":2.25,"u":"u"})");
    EXPECT_EQ(wireRead(wireText(full)), full);
}

TEST(SyncLinkedInRow, FromARow) {
    LinkedInRow row = wireRowOf(LinkedInMatch::none());
    // Blank tags are dropped, and as none remain the tag key is left out altogether.
    row.tags = {"  ", ""};
    row.sharedEmployerOverlap = true;
    const SyncLinkedInRow none(row, {"k"}, {{"o"}});
    // With no match, neither the match keys nor the other people's keys are written, though both
    // were passed in. Rank and score still travel.
    EXPECT_EQ(wireText(none), R"({"mr":2,"n":"Ada Lane","s":1.5,"u":"u"})");

    LinkedInRow likely = wireRowOf(LinkedInMatch::likely("p"));
    likely.matchAuto = true;
    const SyncLinkedInRow likelyWire(likely, {}, {{"o"}});
    EXPECT_EQ(likelyWire.matchKind, SyncLinkedInRow::MatchKind::likely);
    // An empty key list becomes an absent one.
    EXPECT_EQ(likelyWire.matchKeys, std::nullopt);
    // The automatic flag is set on the row but does not travel with a likely match.
    EXPECT_EQ(likelyWire.matchAuto, std::nullopt);
    EXPECT_TRUE(likelyWire.otherKeys.has_value());
    // Other people's keys go with a likely match and are dropped for a confirmed one.
    EXPECT_FALSE(
        SyncLinkedInRow(wireRowOf(LinkedInMatch::confirmed("p")), {"k"}, {{"o"}}).otherKeys.has_value());

    // What does not travel leaves the wire form equal.
    LinkedInRow other = likely;
    // The id inside the match stays behind: people are named on the wire by their keys, which are
    // the same on both sides of the comparison.
    other.match = LinkedInMatch::likely("another id");
    other.phoneLastAt = kWireAt;
    other.candidates = {"x"};
    other.reasonAt = kWireAt;
    other.updateDone = LinkedInUpdateDone{kWireAt, kWireAt, false};
    EXPECT_EQ(SyncLinkedInRow(other, {"k"}, {}), SyncLinkedInRow(likely, {"k"}, {}));
    // Canonically equivalent texts are equal; a not-a-number score never is.
    LinkedInRow composed = likely, decomposed = likely;
    // The accented letter is one code point here and a letter plus a combining mark in the next
    // name, so comparing bytes would call them different.
    composed.name = "Jos\u00e9";
    decomposed.name = "Jose\u0301";
    EXPECT_EQ(SyncLinkedInRow(composed, {}, {}), SyncLinkedInRow(decomposed, {}, {}));
    LinkedInRow nan = likely;
    nan.reachBackOutScore = std::nan("");
    EXPECT_FALSE(SyncLinkedInRow(nan, {}, {}) == SyncLinkedInRow(nan, {}, {}));
}

// Covers the way back, where keys are resolved to local ids and a match may have to be weakened
// because they name several people or nobody.
TEST(SyncLinkedInRow, BackToARow) {
    const std::map<std::string, std::vector<std::string>> ids = {
        {"kA", {"A"}}, {"kB", {"B"}}, {"kAB", {"A", "B"}}, {"kCD", {"C", "D"}}};
    // Looks up the first key alone and needs a non-empty list, which the builder below always
    // supplies. An unknown key such as "kZ" gives no ids.
    const auto resolve = [&ids](const std::vector<std::string>& keys) {
        const auto found = ids.find(keys.front());
        return found == ids.end() ? std::vector<std::string>{} : found->second;
    };
    // The rank is 3 in every row built here, so a case that expects no rank shows that the
    // conversion removed it.
    const auto wire = [](SyncLinkedInRow::MatchKind kind, std::string keys,
                         std::vector<std::vector<std::string>> others, bool automatic = false) {
        SyncLinkedInRow w;
        w.profileURL = "u";
        w.name = "n";
        w.matchKind = kind;
        w.matchKeys = std::vector<std::string>{std::move(keys)};
        if (!others.empty()) w.otherKeys = std::move(others);
        w.matchRank = 3;
        if (automatic) w.matchAuto = true;
        return w;
    };
    using K = SyncLinkedInRow::MatchKind;
    // In the first case kA gives the match A. Then kB adds B, the repeated kA adds nothing, and
    // kCD names C and D but adds just C, so the candidates are A, B, C.
    struct Case {
        const char* what;
        SyncLinkedInRow wire;
        LinkedInMatch match;
        std::vector<std::string> candidates;
        bool matchAuto;
        std::optional<std::int64_t> rank;
    } cases[] = {
        {"likely with others",
         wire(K::likely, "kA", {{"kB"}, {"kA"}, {"kCD"}}),
         LinkedInMatch::likely("A"),
         {"A", "B", "C"},
         false,
         3},
        {"likely alone", wire(K::likely, "kA", {}), LinkedInMatch::likely("A"), {}, false, 3},
        {"confirmed naming two",
         wire(K::confirmed, "kAB", {}),
         LinkedInMatch::likely("A"),
         {"A", "B"},
         false,
         3},
        {"rejected naming two", wire(K::rejected, "kAB", {}), LinkedInMatch::none(), {}, false, std::nullopt},
        {"confirmed automatically",
         wire(K::confirmed, "kA", {}, true),
         LinkedInMatch::confirmed("A"),
         {},
         true,
         std::nullopt},
        {"keys naming nobody",
         wire(K::likely, "kZ", {{"kB"}}),
         LinkedInMatch::none(),
         {},
         false,
         std::nullopt},
    };
    for (const Case& c : cases) {
        // A confirmed match naming two people is weakened to likely, with both as candidates,
        // while a rejected one naming two becomes no match. If the match's own keys name nobody,
        // the others are ignored, even where kB would resolve.
        const LinkedInRow row = c.wire.rowResolvingAll(resolve);
        EXPECT_EQ(row.match, c.match) << c.what;
        EXPECT_EQ(row.candidates, c.candidates) << c.what;
        EXPECT_EQ(row.matchAuto, c.matchAuto) << c.what;
        EXPECT_EQ(row.matchRank, c.rank) << c.what;
    }
    SyncLinkedInRow eraOnly;
    eraOnly.era = "2015";
    eraOnly.sharedOverlap = true;
    const LinkedInRow rebuilt =
        eraOnly.rowResolvingOne([](const std::vector<std::string>&) { return std::nullopt; });
    // An era and an overlap flag on their own do not come back as shared employment.
    EXPECT_EQ(rebuilt.sharedEra, std::nullopt);
    EXPECT_FALSE(rebuilt.sharedEmployerOverlap);
    // Fields absent on the wire become the row's plain defaults: empty text and zero.
    EXPECT_EQ(rebuilt.company, "");
    EXPECT_EQ(rebuilt.messageCount, 0);
}

TEST(SyncLinkedInAnswer, IdsNotesAndJson) {
    SyncLinkedInAnswer answer{"u",
                              SyncLinkedInAnswer::Kind::archive,
                              std::nullopt,
                              Date::since1970(0),
                              SyncDevice::mac,
                              std::nullopt,
                              std::nullopt};
    // The kind is part of the id, so answers of different kinds about one profile do not collide.
    EXPECT_EQ(answer.id(), "u|archive");
    // A date of zero is a value and is written, while the absent optional fields are not.
    EXPECT_EQ(wireText(answer), R"({"actedAt":0,"device":"mac","kind":"archive","profileURL":"u"})");
    EXPECT_EQ(json::decode(R"({"profileURL":"u","kind":"archive","actedAt":0,"device":"mac","reason":null})")
                  .get<SyncLinkedInAnswer>(),
              answer);
    // Kind names are matched with their case, so "Archive" is refused.
    EXPECT_THROW(json::decode(R"({"profileURL":"u","kind":"Archive","actedAt":0,"device":"mac"})")
                     .get<SyncLinkedInAnswer>(),
                 json::JsonError);
    // Running over all kinds means that a kind added later is expected not to be a note unless it
    // is named here.
    for (auto kind : SyncLinkedInAnswer::allKinds) {
        answer.kind = kind;
        const bool note = kind == SyncLinkedInAnswer::Kind::undoAuto ||
                          kind == SyncLinkedInAnswer::Kind::reason ||
                          kind == SyncLinkedInAnswer::Kind::update;
        EXPECT_EQ(answer.isNote(), note) << rawValue(kind);
    }
    SyncLinkedInAnswer phone = answer;
    phone.device = SyncDevice::phone;
    // The device takes part in equality, so the same answer given on the phone is a different one.
    EXPECT_FALSE(phone == answer);
}

TEST(LinkedInRecords, DerivedValuesAndCounts) {
    LinkedInRecord confirmed =
        LinkedInRecord::make(wireRowOf(LinkedInMatch::confirmed("p")), {"k"}, {}, false, 3, 0, std::nullopt);
    // The two message numbers are 3 and 0, and one side alone does not make it two-way.
    EXPECT_FALSE(confirmed.twoWay());
    EXPECT_TRUE(confirmed.memberHoldsMatch());
    confirmed.row.matchAuto = true;
    // A confirmed match set automatically does not count as held by the member.
    EXPECT_FALSE(confirmed.memberHoldsMatch());
    confirmed.phoneHoldsNoOne = true;
    // When the phone holds no one, a confirmed match reads as none, while the rejected one further
    // down stays as it is.
    EXPECT_EQ(confirmed.inPhoneMatch(), LinkedInMatch::none());
    LinkedInRecord rejected =
        LinkedInRecord::make(wireRowOf(LinkedInMatch::rejected("p")), {}, {}, false, 0, 0, {});
    rejected.phoneHoldsNoOne = true;
    EXPECT_EQ(rejected.inPhoneMatch(), LinkedInMatch::rejected("p"));
    LinkedInRecord likely =
        LinkedInRecord::make(wireRowOf(LinkedInMatch::likely("p")), {}, {}, false, 0, 0, {});
    EXPECT_FALSE(likely.memberHoldsMatch());
    likely.row.archived = true;

    // The match's own id p leads the candidates and is not repeated, and the second list adds q.
    // The empty list adds no candidate but is still kept among the three key lists.
    likely.setOthers({{"p"}, {"z", "q"}, {}});
    EXPECT_EQ(likely.row.candidates, (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(likely.otherKeys.size(), 3u);
    // Each call replaces the earlier others instead of adding to them.
    likely.setOthers({{"p"}});
    EXPECT_EQ(likely.row.candidates, (std::vector<std::string>{"p"}));
    likely.setOthers({});
    EXPECT_TRUE(likely.row.candidates.empty() && likely.otherKeys.empty());
    LinkedInRecord cleared = confirmed;
    // A confirmed record takes no others, so both lists stay empty.
    cleared.setOthers({{"x"}});
    EXPECT_TRUE(cleared.row.candidates.empty() && cleared.otherKeys.empty());

    EXPECT_EQ(LinkedInCounts::of({}), LinkedInCounts{});
    // The records are counted as the steps above left them: the confirmed one automatic, the
    // likely one archived, and the first two with no one in the phone. Changing those steps
    // changes these numbers.
    EXPECT_EQ(LinkedInCounts::of({confirmed, rejected, likely}), (LinkedInCounts{3, 1, 0, 0, 1, 2, 1}));

    const Date sent = Date::since1970(100);
    using S = LinkedInMacUpdateStatus;
    EXPECT_EQ(LinkedInMacUpdateStatuses::of(sent, std::nullopt), S::sent);
    // The first date of the done record is matched to the sent date with a little slack: 0.001 s
    // apart still counts as the same update, 0.003 s does not and leaves the status at sent.
    EXPECT_EQ(LinkedInMacUpdateStatuses::of(sent, LinkedInUpdateDone{sent.adding(0.001), sent, false}),
              S::applied);
    EXPECT_EQ(LinkedInMacUpdateStatuses::of(sent, LinkedInUpdateDone{sent.adding(0.001), sent, true}),
              S::undone);
    EXPECT_EQ(LinkedInMacUpdateStatuses::of(sent, LinkedInUpdateDone{sent.adding(0.003), sent, false}),
              S::sent);
    // Without a sent date there is no status, even if a done record exists.
    EXPECT_EQ(LinkedInMacUpdateStatuses::of(std::nullopt, LinkedInUpdateDone{sent, sent, false}),
              std::nullopt);
}

}  // namespace sync_linkedin_wire_test
}  // namespace plimsy
