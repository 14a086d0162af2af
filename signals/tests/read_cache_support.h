// Shared by the read-cache tests: a field-by-field comparison of two read results that names
// the first handle and field that differ, and the keying normaliser every caller passes.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "people/handles/handle_key.h"
#include "signals/reading/mac_read.h"

namespace plimsy::testing {

// A plain function with a string_view parameter, so a test can pass it by name where a reader
// takes a normaliser; an empty optional goes through unchanged.
inline std::optional<std::string> keyingForm(std::string_view raw) {
    return HandleKey::normalize(raw);
}

// A missing time becomes "none", a text no number can produce, so it stays distinct from a time of
// zero micros, which gives "0".
inline std::string describe(const std::optional<AppleTime>& time) {
    return time ? std::to_string(time->micros) : "none";
}

// A missing set and an empty one both come out empty here, so a caller that must tell them apart
// has to compare has_value() as well.
inline std::set<std::string> sorted(const std::optional<HandleSet>& set) {
    return set ? std::set<std::string>(set->begin(), set->end()) : std::set<std::string>{};
}

// Every field of the cached result against the uncached one, in a readable form.
inline void expectSameRead(const MacRead& cached, const MacRead& uncached, const std::string& step) {
    // Failures below point at lines of this helper; the trace adds which step of the calling test
    // they belong to.
    SCOPED_TRACE(step);
    EXPECT_EQ(cached.totals.size(), uncached.totals.size());
    // Ordered copies make both walks go by handle, so the first failure printed is the lowest
    // handle that differs, however totals iterates.
    std::map<std::string, HandleTotals> a(cached.totals.begin(), cached.totals.end());
    std::map<std::string, HandleTotals> b(uncached.totals.begin(), uncached.totals.end());
    for (const auto& [handle, expected] : b) {
        auto found = a.find(handle);
        // Without the continue, the lines below would dereference the end iterator.
        if (found == a.end()) {
            ADD_FAILURE() << "cached read lacks " << handle;
            continue;
        }
        const HandleTotals& got = found->second;
        EXPECT_EQ(got.calls, expected.calls) << handle;
        EXPECT_EQ(got.callsOut, expected.callsOut) << handle;
        EXPECT_EQ(got.msgs, expected.msgs) << handle;
        EXPECT_EQ(got.msgsMe, expected.msgsMe) << handle;
        EXPECT_EQ(got.msgs90d, expected.msgs90d) << handle;
        EXPECT_EQ(got.groupChats, expected.groupChats) << handle;
        EXPECT_EQ(describe(got.lastAt), describe(expected.lastAt)) << handle;
        EXPECT_EQ(describe(got.lastMsgAt), describe(expected.lastMsgAt)) << handle;
        EXPECT_EQ(describe(got.createdAt), describe(expected.createdAt)) << handle;
    }
    // The loop above looks up only handles of the uncached read. With a = {x, y} and b = {x} it
    // would pass x and never see y.
    for (const auto& [handle, totals] : a)
        if (!b.contains(handle)) ADD_FAILURE() << "cached read has extra " << handle;

    // Needed beside the next check, because sorted() maps both a missing and an empty set to {}.
    EXPECT_EQ(cached.changed.has_value(), uncached.changed.has_value());
    EXPECT_EQ(sorted(cached.changed), sorted(uncached.changed));
    EXPECT_EQ(cached.books, uncached.books);
    EXPECT_EQ(cached.sources, uncached.sources);
    EXPECT_EQ(cached.counts, uncached.counts);
    EXPECT_EQ(cached.threads, uncached.threads);
    EXPECT_EQ(cached.phoneIDs, uncached.phoneIDs);
    EXPECT_EQ(cached.cardHandles.has_value(), uncached.cardHandles.has_value());
    EXPECT_EQ(sorted(cached.cardHandles), sorted(uncached.cardHandles));
    EXPECT_EQ(cached.cardsPartial, uncached.cardsPartial);
    EXPECT_EQ(cached.nextMarks, uncached.nextMarks);
    EXPECT_EQ(describe(cached.newestCall), describe(uncached.newestCall));
    EXPECT_EQ(describe(cached.newestMessage), describe(uncached.newestMessage));
    EXPECT_EQ(cached.benchCalls, uncached.benchCalls);
    EXPECT_EQ(cached.benchMessages, uncached.benchMessages);
    EXPECT_EQ(cached.benchGroups, uncached.benchGroups);
}

}  // namespace plimsy::testing
