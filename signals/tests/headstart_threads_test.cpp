// The Mac's thread order and shown list, the pins file, and the bundle form of a thread with
// its name cut to 256 Unicode scalars.
#include <gtest/gtest.h>

#include "people/base/unicode.h"
#include "people/handles/handle_key.h"
#include "signals/cache/salted_key_memo.h"
#include "signals/headstart/thread_list.h"
#include "tools/testsupport/test_support.h"

using namespace plimsy;

namespace headstart_threads_test {

// Without a time lastAt stays empty, which the order test uses for an undated thread. Every thread
// has the same two members, one phone number and one mail address.
MacGroupThread thread(std::int64_t id, std::optional<std::int64_t> lastAtMicros) {
    MacGroupThread out;
    out.chatRowID = id;
    out.guid = "chat" + std::to_string(id);
    out.members = {"5550000001", "someone@example.com"};
    if (lastAtMicros) out.lastAt = AppleTime(*lastAtMicros);
    return out;
}

std::vector<std::int64_t> ids(const std::vector<MacGroupThread>& threads) {
    std::vector<std::int64_t> out;
    for (const auto& t : threads) out.push_back(t.chatRowID);
    return out;
}

TEST(HeadStartThreads, OrderPinsFirstOnlyWhenPinned) {
    // Threads 5 and 9 share the time 100 so that the tie has to be settled by id, and 7 has no
    // time at all.
    std::vector<MacGroupThread> threads = {thread(5, 100), thread(7, std::nullopt), thread(3, 200),
                                           thread(9, 100)};
    // Pinned 7 leads although it is undated. The rest go newest first: 3 at 200, then 5 before 9
    // because the lower id wins the tie.
    EXPECT_EQ(ids(GroupThreadReader::sorted(threads, {7})), (std::vector<std::int64_t>{7, 3, 5, 9}));
    EXPECT_EQ(ids(GroupThreadReader::sorted(threads, {})), (std::vector<std::int64_t>{3, 5, 9, 7}));
    // A pin that matches no thread still switches pins on, changing nothing else.
    EXPECT_EQ(ids(GroupThreadReader::sorted(threads, {42})), (std::vector<std::int64_t>{3, 5, 9, 7}));
    // Pinned threads follow the same order among themselves, so 9 with its time of 100 comes
    // before the undated 7.
    EXPECT_EQ(ids(GroupThreadReader::sorted(threads, {9, 7})), (std::vector<std::int64_t>{9, 7, 3, 5}));
}

TEST(HeadStartThreads, ShownListKeepsPlaces) {
    auto a = thread(1, 300), b = thread(2, 200), c = thread(3, 100);
    MacThreadList list;
    list.receive({c, a});
    EXPECT_EQ(ids(list.shown), (std::vector<std::int64_t>{1, 3}));  // into an empty list: thread order
    // Receiving the same threads again must change nothing, whatever order they come in.
    list.receive({c, a});
    c.lastAt = AppleTime(900);  // newer, yet it keeps its place
    // Sorted afresh the order would be 3, 1, 2, since c is now at 900. Instead 1 and 3 stay where
    // they were and the new thread 2 goes to the end.
    list.receive({a, b, c});
    EXPECT_EQ(ids(list.shown), (std::vector<std::int64_t>{1, 3, 2}));
    // Only the place is kept; the thread's data is replaced with what was received.
    EXPECT_EQ(list.shown[1].lastAt, AppleTime(900));
    // Setting pins does not move anything on the list being shown. The order is worked out again
    // at enter: pinned 2, then 3 at 900, then 1 at 300.
    list.setPins({2});
    EXPECT_EQ(ids(list.shown), (std::vector<std::int64_t>{1, 3, 2}));
    list.enter();
    EXPECT_EQ(ids(list.shown), (std::vector<std::int64_t>{2, 3, 1}));
    // Threads missing from what is received leave the list.
    list.receive({b});
    EXPECT_EQ(ids(list.shown), (std::vector<std::int64_t>{2}));
}

TEST(HeadStartThreads, PinFile) {
    plimsy::testing::ScratchDir scratch;
    auto store = ThreadPinStore::beside(scratch.path() / "state/high-water.json");
    EXPECT_EQ(store.url(), scratch.path() / "state/thread-pins.json");
    EXPECT_TRUE(store.load().empty());
    store.save({40, 12, 311});
    // The ids are written in ascending order without spaces, whatever order they were given in.
    EXPECT_EQ(plimsy::testing::readText(store.url()), "[12,40,311]");
    EXPECT_EQ(store.toggle(40), (ThreadPins{12, 311}));
    // An object, a cut-off array and an array with a wrong element all load as no pins. The last
    // shows that a valid 1 beside a bad value is not kept.
    for (const char* damaged : {R"({"12":true})", "[1, 2", R"([1,"x"])"}) {
        plimsy::testing::writeText(store.url(), damaged);
        EXPECT_TRUE(store.load().empty()) << damaged;
    }
    // The file is still damaged here, so toggle starts from no pins and writes a good file over
    // it.
    EXPECT_EQ(store.toggle(5), (ThreadPins{5}));
    EXPECT_EQ(plimsy::testing::readText(store.url()), "[5]");
    store.clear();
    // The second clear finds no file and must not fail.
    store.clear();
    EXPECT_FALSE(std::filesystem::exists(store.url()));
}

TEST(HeadStartThreads, BundleNameCutAtScalars) {
    const std::string salt = "salt";
    auto named = [](std::u32string name) {
        MacGroupThread t = thread(1, 0);
        t.name = unicode::fromScalars(name);
        return t;
    };
    struct Case {
        const char* what;
        std::u32string name;
        std::u32string sent;
    };
    // The cut at 256 leaves 255 letters and a space, and that trailing space is then dropped, so
    // 255 scalars are sent.
    std::u32string spaceAt256 = std::u32string(255, U'a') + U' ' + std::u32string(44, U'b');
    // At exactly 256 scalars nothing is cut and the trailing space stays, as in "Team  " below:
    // trimming belongs to the cut alone.
    std::u32string exactly256 = std::u32string(255, U'a') + U' ';
    // A two-scalar emoji straddling the cut: only its first scalar stays (the rule counts
    // scalars, not graphemes).
    std::u32string straddle = std::u32string(255, U'a') + U"\U0001F44D\U0001F3FD" + std::u32string(43, U'c');
    const std::vector<Case> cases = {
        {"300 scalars, the 256th a space", spaceAt256, std::u32string(255, U'a')},
        {"exactly 256, ending in a space", exactly256, exactly256},
        {"emoji across the cut", straddle, std::u32string(255, U'a') + U"\U0001F44D"},
        {"short", U"Team  ", U"Team  "},
    };
    for (const auto& c : cases) {
        auto sent = bundleThread(named(c.name), salt, false, "UTC");
        ASSERT_TRUE(sent.name) << c.what;
        EXPECT_EQ(unicode::toScalars(*sent.name), c.sent) << c.what;
    }
    EXPECT_EQ(unicode::toScalars(*bundleThread(named(spaceAt256), salt, false, "UTC").name).size(), 255u);

    // Keys with and without the memo agree; no handle or GUID leaves in the clear.
    MacGroupThread t = thread(4, 700'000'000'000'000);
    t.msgs90d = 3;
    SaltedKeyMemo memo;
    auto plain = bundleThread(t, salt, true, "UTC");
    EXPECT_EQ(bundleThread(t, salt, true, "UTC", &memo), plain);
    EXPECT_EQ(plain.id, HandleKey::threadKey(salt, t.guid));
    // The members are sent as salted keys in the order the thread lists them.
    EXPECT_EQ(plain.members, (std::vector<std::string>{HandleKey::key(salt, t.members[0]),
                                                       HandleKey::key(salt, t.members[1])}));
    EXPECT_FALSE(plain.name);
    // AppleTime counts microseconds from 2001-01-01 UTC, so 700,000,000 seconds fall on 8 March
    // 2023.
    EXPECT_EQ(plain.last_at, "2023-03-08T20:26:40Z");
    EXPECT_EQ(plain.msgs_90d, 3);
    EXPECT_TRUE(plain.pinned);
    // The same GUID under another salt gives another id, so ids from two pairings cannot be
    // matched up.
    EXPECT_NE(bundleThread(t, "other", true, "UTC").id, plain.id);
}

}  // namespace headstart_threads_test
