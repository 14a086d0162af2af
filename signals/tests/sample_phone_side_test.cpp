// The sample's phone side: its records, the sealed mirror of a paired state folder, and the
// people join over the sample with it.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "people/base/atomic_file.h"
#include "signals/cards/mac_people_load.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/sample-source/sample_phone_side.h"
#include "tools/sample-source/sample_summary_file.h"
#include "tools/testsupport/test_support.h"

using namespace plimsy;

// A test that has plimsy-sample-source make its world reads the summary back from the file the
// tool wrote: the phone's side made from it is the one made from the generation itself, names in
// their hostile form included; a file that is not a summary is refused, not read as an empty one.
TEST(SamplePhoneSide, TheSameFromASummaryReadBackFromItsFile) {
    plimsy::testing::ScratchDir dir;
    SampleSourceOptions options = SampleSourceOptions::tiny(5);
    options.outsideNames = true;
    const SampleSourceSummary made = generateSampleSource(dir / "root", options);
    writeSampleSummaryFile(dir / "summary.json", made);
    const SampleSourceSummary read = readSampleSummaryFile(dir / "summary.json");
    EXPECT_EQ(read.root, made.root);
    EXPECT_EQ(read.nowAppleSeconds, made.nowAppleSeconds);
    EXPECT_EQ(read.messages, made.messages);
    EXPECT_EQ(read.people.size(), made.people.size());
    const std::string salt = "salt";
    EXPECT_EQ(makeSamplePhoneSide(read, salt).push, makeSamplePhoneSide(made, salt).push);

    writeFileAtomically(dir / "other.json", R"({"root": "/x", "now": 1})");
    for (const char* file : {"missing.json", "other.json"})
        EXPECT_THROW(readSampleSummaryFile(dir / file), SampleSourceError) << file;
}

TEST(SamplePhoneSide, PushMirrorAndJoin) {
    plimsy::testing::ScratchDir dir;
    const SampleSourceSummary summary = generateSampleSource(dir / "root", SampleSourceOptions::tiny(3));
    const SyncSecrets secrets = SyncSecrets::fresh(std::nullopt, Date::since1970(1'750'000'000));
    const SamplePhoneSide phone = makeSamplePhoneSide(summary, secrets.handleSalt);
    EXPECT_EQ(makeSamplePhoneSide(summary, secrets.handleSalt).push, phone.push);  // the same every time

    std::int64_t cardPeople = 0;
    for (const auto& person : summary.people) cardPeople += person.cards > 0 ? 1 : 0;
    EXPECT_GT(phone.placedCardPeople, cardPeople / 3);
    EXPECT_LT(phone.placedCardPeople, cardPeople);
    std::set<SyncFlag::Kind> kinds;
    for (const auto& flag : phone.push.items.flags) kinds.insert(flag.kind);
    EXPECT_EQ(kinds.size(), 3u);
    ASSERT_TRUE(phone.push.items.crews);
    EXPECT_TRUE(
        std::ranges::any_of(*phone.push.items.crews, [](const SyncCrew& c) { return c.smart == true; }));
    EXPECT_EQ(phone.mirror.placements.size(), phone.push.items.placements.size());

    // A paired state folder: the host opens the sealed mirror with the same secrets.
    writeSamplePairedState(dir / "state", phone, secrets);
    MacSyncHost host(dir / "state", std::make_shared<MemorySyncSecretsStore>(secrets), {}, dir / "work",
                     ThreadPinStore(dir / "state" / "thread-pins.json"), [] { return Date::now(); }, {});
    const auto mirror = host.mirrorSnapshot();
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->placements, phone.mirror.placements);
    EXPECT_EQ(mirror->phoneVersion, 7);

    // Reconnect runs on the phone: the host serves its snapshot, rows in every group of time
    // and prompt, with the key map and an outreach book, and takes acts.
    ASSERT_TRUE(phone.push.reconnect);
    EXPECT_TRUE(host.macReconnectLive());
    const auto reconnect = host.macReconnectState().phone;
    ASSERT_TRUE(reconnect);
    EXPECT_TRUE(reconnect->running);
    EXPECT_EQ(*reconnect, *phone.push.reconnect);
    const Date now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
    std::set<std::string> seen;
    for (const auto& row : reconnect->rows) {
        if (row.prompt.kind == ReconnectPrompt::Kind::reason) seen.insert("reason");
        seen.insert(row.at <= now ? "due" : row.at <= now.adding(7 * 86400) ? "soon" : "later");
        if (row.out == true) seen.insert("out");
    }
    EXPECT_EQ(seen, (std::set<std::string>{"due", "soon", "later", "reason", "out"}));
    EXPECT_FALSE(reconnect->off.empty());
    EXPECT_TRUE(std::ranges::any_of(reconnect->facts,
                                    [](const auto& f) { return f.second.snoozedUntil.has_value(); }));
    ASSERT_TRUE(reconnect->keys);
    EXPECT_EQ(reconnect->book.topics.size(), 2u);
    EXPECT_FALSE(reconnect->book.tries.empty());
    EXPECT_TRUE(std::ranges::any_of(reconnect->book.members,
                                    [](const auto& m) { return m.second.subject.starts_with("li:"); }));

    MacPeopleLoad::Arguments load;
    load.sources = MacSources::locate(summary.root);
    load.workDir = dir / "load";
    load.salt = secrets.handleSalt;
    load.mirror = mirror;
    load.now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
    const auto joined = MacPeopleLoad::live(load);
    EXPECT_GT(joined.stats.placed, 0);
    EXPECT_EQ(joined.stats.phoneOnly,
              static_cast<std::int64_t>(phone.phoneOnlyHandles.size()) - 1);  // one is "me"
    EXPECT_GE(joined.stats.hidden, 2);
    EXPECT_TRUE(std::ranges::any_of(
        joined.rows, [](const MacPersonRow& row) { return row.onIPhone && !row.tags.empty(); }));
}
