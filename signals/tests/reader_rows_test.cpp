// Signal rows keyed by salted handle keys, and the unsaved numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/handles/handle_key.h"
#include "signals/reading/signal_rows.h"
#include "signals/reading/unsaved_reader.h"

namespace plimsy {
namespace reader_rows_test {

constexpr std::int64_t kDay = 86'400'000'000;

HandleTotals totals(std::int64_t calls, std::int64_t msgs, std::int64_t groups) {
    HandleTotals t;
    t.calls = calls;
    t.msgs = msgs;
    t.groupChats = groups;
    return t;
}

// A key function that shows which handles were keyed.
std::string tagged(const std::string& handle) {
    return "k:" + handle;
}

TEST(ReaderRows, BuildKeepsContactAndCardDates) {
    MacRead read;
    HandleTotals full = totals(2, 5, 0);
    full.callsOut = 1;
    full.msgsMe = 3;
    full.msgs90d = 4;
    full.lastAt = AppleTime(0);
    full.lastMsgAt = AppleTime(-1);
    full.createdAt = AppleTime(365 * kDay);
    read.totals["b"] = full;
    HandleTotals cardOnly;
    cardOnly.createdAt = AppleTime(10 * kDay);
    read.totals["a"] = cardOnly;
    HandleTotals lastOnly;
    lastOnly.lastAt = AppleTime(3 * kDay);
    read.totals["c"] = lastOnly;  // no counts, no card date: no row
    read.totals["d"] = totals(0, 0, 2);

    std::vector<SignalRow> rows = SignalRows::build(read, &tagged);
    std::vector<SignalRow> expected{
        {"k:a", 0, 0, 0, 0, 0, 0, std::nullopt, "2001-01-11", std::nullopt},
        {"k:b", 2, 1, 5, 3, 4, 0, "2001-01-01", "2002-01-01", "2000-12-31"},
        {"k:d", 0, 0, 0, 0, 0, 2, std::nullopt, std::nullopt, std::nullopt},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(SignalRows::build(read, &tagged), rows);

    auto instants = SignalRows::lastInstants(read, &tagged);
    EXPECT_EQ(instants.size(), 2u);
    EXPECT_EQ(instants.at("k:b"), Date::sinceReferenceDate(0));
    EXPECT_EQ(instants.at("k:c"), Date::sinceReferenceDate(3 * 86400));

    // An incremental read keeps only changed handles that have totals.
    read.changed = HandleSet{"b", "zz"};
    rows = SignalRows::build(read, &tagged);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].h, "k:b");
    read.changed = HandleSet{};
    EXPECT_TRUE(SignalRows::build(read, &tagged).empty());
    EXPECT_EQ(SignalRows::lastInstants(read, &tagged).size(), 2u);  // the changed set plays no part

    // With the real key function every row key is a salted key, sorted.
    MacRead keyed;
    keyed.totals = read.totals;
    rows = SignalRows::build(keyed, [](const std::string& handle) { return HandleKey::key("salt", handle); });
    ASSERT_EQ(rows.size(), 3u);
    for (const SignalRow& row : rows) EXPECT_TRUE(HandleKey::isKey(row.h));
    EXPECT_TRUE(
        std::is_sorted(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.h < y.h; }));
}

// One Messages phone handle with its totals.
void addNumber(MacRead& read, const std::string& handle, const std::string& id, HandleTotals t) {
    read.totals[handle] = t;
    read.phoneIDs[handle] = id;
}

TEST(ReaderRows, UnsavedPicksAndOrder) {
    MacRead read;
    EXPECT_EQ(UnsavedReader::pile(read, 50), std::nullopt);  // no card set: none, not empty

    read.cardHandles = HandleSet{"5550000001"};
    addNumber(read, "5550000001", "+15550000001", totals(0, 90, 0));  // saved: never picked
    addNumber(read, "5550000002", "+1 (555) 000-0002", totals(0, 3, 0));
    addNumber(read, "5550000003", "555+0000003", totals(0, 3, 0));   // "+" not first: dropped
    addNumber(read, "5550000004", "+15550000004", totals(4, 0, 0));  // calls alone: not picked
    addNumber(read, "5550000005", "+15550000005", totals(0, 0, 1));  // group only: picked with msgs 0
    addNumber(read, "123456", "123456", totals(0, 9, 0));            // six digits: no number
    addNumber(read, "1234567890123456", "1234567890123456", totals(0, 9, 0));  // sixteen digits
    read.totals["friend@example.com"] = totals(0, 40, 0);  // addresses have no Messages phone id
    read.totals["5550000006"] = totals(0, 50, 0);          // call-history handles neither
    read.threads.push_back(
        MacGroupThread{1, "chat-a", std::nullopt, {"5550000005", "5550000002"}, std::nullopt, 0});
    read.threads.push_back(MacGroupThread{2, "chat-b", std::nullopt, {"5550000002"}, std::nullopt, 0});
    read.totals["5550000003"].msgs90d = 2;
    read.totals["5550000002"].lastMsgAt = AppleTime(7);
    read.totals["5550000002"].lastAt = AppleTime(9);

    std::vector<MacUnsaved> picked = *UnsavedReader::pile(read, 50);
    std::vector<MacUnsaved> expected{
        {"5550000003", "5550000003", 3, 2, std::nullopt, {}},
        {"+15550000002", "5550000002", 3, 0, AppleTime(7), {"chat-a", "chat-b"}},
        {"+15550000005", "5550000005", 0, 0, std::nullopt, {"chat-a"}},
    };
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(UnsavedReader::pile(read, 0), std::vector<MacUnsaved>{});
    EXPECT_EQ(UnsavedReader::pile(read, -3), std::vector<MacUnsaved>{});

    // A present but empty card set saves nobody.
    read.cardHandles = HandleSet{};
    EXPECT_EQ(UnsavedReader::pile(read, 50)->front().handle, "5550000001");
}

TEST(ReaderRows, UnsavedTieBreaksAndCap) {
    MacRead read;
    read.cardHandles = HandleSet{"saved"};
    for (int i = 0; i < 60; ++i) {
        std::string handle = "55500001" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        HandleTotals t = totals(0, 10 + i % 7, 0);
        t.msgs90d = i % 3;
        if (i % 5 != 0) t.lastAt = AppleTime(i % 4);
        addNumber(read, handle, "+1" + handle, t);
    }
    std::vector<MacUnsaved> all = *UnsavedReader::pile(read, 100);
    ASSERT_EQ(all.size(), 60u);
    auto before = [](const MacUnsaved& a, const MacUnsaved& b) {
        if (a.msgs != b.msgs) return a.msgs > b.msgs;
        if (a.msgs90d != b.msgs90d) return a.msgs90d > b.msgs90d;
        if (a.lastAt.has_value() != b.lastAt.has_value()) return a.lastAt.has_value();
        if (a.lastAt != b.lastAt) return *a.lastAt > *b.lastAt;
        return a.handle < b.handle;
    };
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_TRUE(before(all[i - 1], all[i])) << i;
    std::vector<MacUnsaved> top = *UnsavedReader::pile(read, 50);
    EXPECT_EQ(top, std::vector<MacUnsaved>(all.begin(), all.begin() + 50));
}

TEST(ReaderRows, UnsavedBundleEntries) {
    std::vector<MacUnsaved> entries{
        {"+15550000002", "5550000002", 3, 5, AppleTime(366 * kDay), {"chat-a", "chat-b"}},
        {"5550000003", "5550000003", 0, 0, std::nullopt, {}},
    };
    std::vector<HeadStartBundle::Unsaved> one = UnsavedReader::bundle(entries, "salt-one");
    std::vector<HeadStartBundle::Unsaved> two = UnsavedReader::bundle(entries, "salt-two");
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].number, "+15550000002");
    EXPECT_EQ(one[0].h, HandleKey::key("salt-one", "5550000002"));
    EXPECT_EQ(one[0].msgs, 3);
    EXPECT_EQ(one[0].msgs_90d, 3);  // never above msgs
    EXPECT_EQ(one[0].threads, (std::vector<std::string>{HandleKey::threadKey("salt-one", "chat-a"),
                                                        HandleKey::threadKey("salt-one", "chat-b")}));
    EXPECT_EQ(one[0].last_at, "2002-01-02");
    EXPECT_EQ(one[1].last_at, std::nullopt);
    EXPECT_EQ(two[0].number, one[0].number);
    EXPECT_NE(two[0].h, one[0].h);
    EXPECT_NE(two[0].threads, one[0].threads);
    EXPECT_TRUE(UnsavedReader::bundle({}, "salt").empty());

    // An id with digits of another script: its handle keeps them, its number drops them. `h` keys
    // the number, so the phone's check of the entry holds.
    const std::string id = "+1 555 \xD9\xA1\xD9\xA2\xD9\xA3 4567";
    const std::string number = UnsavedReader::numberForm(id);
    ASSERT_EQ(number, "+15554567");
    ASSERT_NE(HandleKey::normalize(id), HandleKey::normalize(number));
    std::vector<HeadStartBundle::Unsaved> mixed =
        UnsavedReader::bundle({{number, *HandleKey::normalize(id), 2, 1, std::nullopt, {}}}, "salt-one");
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(mixed[0].h, HandleKey::key("salt-one", *HandleKey::normalize(number)));
    EXPECT_TRUE(mixed[0].keyMatches("salt-one"));
}

TEST(ReaderRows, NumberForm) {
    EXPECT_EQ(UnsavedReader::numberForm(" +1 (555) 123-4567\n"), "+15551234567");
    EXPECT_EQ(UnsavedReader::numberForm("1+555"), "1555");
    EXPECT_EQ(UnsavedReader::numberForm("++15551234567"), "+15551234567");
    EXPECT_EQ(UnsavedReader::numberForm("\xD9\xA1\xD9\xA2 12"), "12");  // other scripts' digits dropped
}

}  // namespace reader_rows_test
}  // namespace plimsy
