// The people fixture: decoding "people.json", the mirror it builds, rows and crews.
#include <gtest/gtest.h>

#include <string>

#include "people/base/json.h"
#include "people/handles/handle_key.h"
#include "signals/cards/mac_people_fixture.h"
#include "tools/testsupport/test_support.h"

using namespace plimsy;

namespace people_fixture_test {

// Decodes fixture texts and checks the mirror, the rows and the crews built from them. One large
// file covers the usual path from a folder through load and rows to plimsyCrews, and small texts
// given straight to decode cover absent keys, shared handles and bad values. Ages in days count
// back from this one instant, which is passed to each build so that the results do not depend on
// the clock.
const Date kFixtureNow = Date::since1970(1'750'000'000);

// The entries are chosen to meet in particular ways. Ann's first two handles are one number in two
// spellings, and Bea and Beatrix share a number. The number ending in 0199 is on no card. One
// signal has no digits in its handle, one group has no name, and the last key is one the decoder
// does not know; none of these stops the load.
const char* const kFile = R"({
  "salt": "fixture-salt",
  "cards": [
    {"first": "Ann", "last": "Lee", "company": "Acme", "handles": ["(415) 555-0101", "415-555-0101", "ann@example.com"],
     "addedDaysAgo": 3},
    {"first": "Bea", "last": "", "city": "Bern", "handles": ["+1 415 555 0102"]},
    {"first": "Beatrix", "last": "Z", "handles": ["+1 415 555 0102", "bz@example.com"]}
  ],
  "placed": [
    {"handles": ["4155550101"], "layer": "friend", "ring": "inner", "pull": "leanIn", "tags": [], "context": "  from  school "},
    {"handles": ["4155550199"], "layer": "business", "ring": "outer", "photo": "AAEC"},
    {"handles": ["4155550102"], "layer": "family", "ring": "second", "firstName": "Bea"}
  ],
  "flags": [{"handles": ["4155550199"], "kind": "deferred"}],
  "signals": [
    {"handle": "415 555 0101", "msgs90d": 7, "lastDay": "2025-06-01", "lastAt": "2025-06-01T10:00:00Z"},
    {"handle": "4155550102", "msgs90d": 2, "msgs": 9, "lastAt": "2025-06-02T10:00:00.5Z"},
    {"handle": "no digits", "msgs90d": 1}
  ],
  "crews": [{"name": "Walkers", "handles": ["4155550101", "4155550102"], "others": 2},
            {"name": "b", "handles": ["4155550102"]}, {"name": "a", "handles": []}],
  "groups": [{"name": "Trip", "handles": ["4155550101", "4155550102"], "daysAgo": 1}, {"handles": ["x"]}],
  "unknown": true
})";

}  // namespace people_fixture_test

using people_fixture_test::kFile;
using people_fixture_test::kFixtureNow;

TEST(MacPeopleFixture, BuildsMirrorRowsAndCrews) {
    plimsy::testing::ScratchDir dir;
    plimsy::testing::writeText(dir / "people.json", kFile);
    const MacPeopleFixture fixture = MacPeopleFixture::load(dir.path());
    const auto built = fixture.rows(kFixtureNow);

    EXPECT_EQ(built.mirror.epoch, "fixture");
    // One placement for each entry under "placed", whether or not a card has its handle.
    EXPECT_EQ(built.mirror.placements.size(), 3u);
    EXPECT_EQ(built.mirror.names.size(), 1u);  // the photo without a first name is not used
    EXPECT_EQ(built.mirror.flags.size(), 1u);
    ASSERT_TRUE(built.mirror.labels);  // an empty tag list still makes a labels record
    EXPECT_EQ(built.mirror.labels->size(), 1u);
    ASSERT_EQ(built.mirror.crews.size(), 3u);
    // Crew ids are made from the position in the file, starting at 0. The crew at 2 has no handles
    // and is kept all the same.
    EXPECT_TRUE(built.mirror.crews.contains("fixture-crew-0"));
    EXPECT_TRUE(built.mirror.crews.contains("fixture-crew-2"));

    // Bea and Beatrix keep separate rows in spite of the shared number, because their first names
    // differ.
    ASSERT_EQ(built.rows.size(), 4u);  // Ann, Bea, Beatrix, and the phone-only business person
    const MacPersonRow& ann = built.rows[0];
    EXPECT_EQ(ann.name, "Ann Lee");
    // Spaces at the ends are cut and runs of spaces inside become one.
    EXPECT_EQ(ann.context, "from school");
    EXPECT_EQ(ann.msgs90d, 7);
    EXPECT_EQ(ann.msgsTotal, 7);  // msgs90d stands in for the total
    EXPECT_EQ(ann.lastDay, "2025-06-01");
    EXPECT_EQ(ann.lastAt, parseIso8601("2025-06-01T10:00:00Z"));
    EXPECT_EQ(ann.addedAt, kFixtureNow.adding(-3 * 86400.0));
    // Both spellings of the number come down to one phone.
    EXPECT_EQ(ann.details.phones.size(), 1u);
    ASSERT_EQ(ann.details.groups.size(), 1u);
    // The first group gets id 1, whereas the crew ids begin at 0.
    EXPECT_EQ(ann.details.groups[0].id, 1);
    EXPECT_EQ(ann.crews, std::vector<std::string>{"Walkers"});
    const MacPersonRow& bea = built.rows[1];
    EXPECT_EQ(bea.msgsTotal, 9);
    EXPECT_EQ(bea.lastAt, std::nullopt);  // a fraction of a second gives no instant
    EXPECT_EQ(built.rows[3].source, MacPersonRow::Source::phoneOnly);
    EXPECT_TRUE(built.rows[3].deferred);
    EXPECT_EQ(built.stats.cards, 3);

    const auto crews = fixture.plimsyCrews(kFixtureNow);
    ASSERT_EQ(crews.size(), 3u);
    // The order ignores case: a, b, Walkers. Plain byte order would put the capital W first.
    EXPECT_EQ(crews[2].name, "Walkers");
    // 2 handles plus 2 others make 4.
    EXPECT_EQ(crews[2].people, 4);
    // The phone names Bea; Ann's name comes from her card.
    EXPECT_EQ(crews[2].names, (std::vector<std::string>{"Ann", "Bea"}));
}

TEST(MacPeopleFixture, WithoutLabelsOrCrewsNoPushIsApplied) {
    const auto fixture = MacPeopleFixture::decode(R"({"salt": "s", "cards": [],
        "placed": [{"handles": ["4155550101"], "layer": "friend", "ring": "inner", "firstName": "Al"}],
        "flags": [], "signals": []})");
    const auto built = fixture.rows(kFixtureNow);
    // The placed entry has no "tags" key at all, so the labels stay unset; an empty list would
    // have made a record.
    EXPECT_FALSE(built.mirror.labels);
    EXPECT_TRUE(built.mirror.crews.empty());
    EXPECT_EQ(built.mirror.names.size(), 1u);
    // There are no cards here, so this row comes from the placement alone.
    EXPECT_EQ(built.rows.size(), 1u);
    EXPECT_TRUE(fixture.plimsyCrews(kFixtureNow).empty());
}

TEST(MacPeopleFixture, LaterCardNamesAHandleForCrews) {
    const auto fixture = MacPeopleFixture::decode(R"({"salt": "s", "placed": [], "flags": [], "signals": [],
        "cards": [{"first": "Ann", "last": "", "handles": ["4155550101"]},
                  {"first": "Anna", "last": "", "handles": ["4155550101"]}],
        "crews": [{"name": "c", "handles": ["4155550101"]}]})");
    // Both cards claim the number and the one read last gives the name.
    EXPECT_EQ(fixture.plimsyCrews(kFixtureNow).at(0).names, std::vector<std::string>{"Anna"});
}

TEST(MacPeopleFixture, BadFilesNameTheKey) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text breaks one thing, so the message can be checked word for word. The value "7" in
    // quotes is refused and not turned into a number.
    const Case cases[] = {
        {R"({"cards": [], "placed": [], "flags": [], "signals": []})", "json: missing salt"},
        {R"({"salt": "s", "cards": [], "placed": [{"handles": [], "layer": "cousin", "ring": "inner"}],
             "flags": [], "signals": []})",
         "json: bad value for layer"},
        {R"({"salt": "s", "cards": [{"first": "A", "handles": []}], "placed": [], "flags": [], "signals": []})",
         "json: missing last"},
        {R"({"salt": "s", "cards": [], "placed": [], "flags": [{"handles": [], "kind": "odd"}], "signals": []})",
         "json: bad value for kind"},
        {R"({"salt": "s", "cards": [], "placed": [], "flags": [], "signals": [{"handle": "1", "msgs90d": "7"}]})",
         "json: msgs90d: expected an integer"},
    };
    for (const auto& c : cases) {
        try {
            MacPeopleFixture::decode(c.text);
            // Reached only if decode accepted the text, which is a failure here.
            ADD_FAILURE() << c.text;
        } catch (const json::JsonError& error) {
            // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    plimsy::testing::ScratchDir empty;
    // A folder without the file and a file with broken JSON fail with different expectations: the
    // first is checked as a runtime_error, the second as a JsonError.
    EXPECT_THROW(MacPeopleFixture::load(empty.path()), std::runtime_error);
    plimsy::testing::writeText(empty / "people.json", "[1");
    EXPECT_THROW(MacPeopleFixture::load(empty.path()), json::JsonError);
}
