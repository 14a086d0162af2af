// The LinkedIn page's snapshot loads with their work run by hand, so that each test chooses the
// order in which the loads land: only the newest asked is shown, and what a write stored (a
// refresh of the phone's people, an import) is never lost to a load that read before it.
#include "app/linkedin-page/linkedin_snapshot_loads.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/tests/linkedin_one_row_snapshot.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace linkedin_snapshot_loads_test {

std::string shownName(const LinkedInSnapshotLoads& loads) {
    return loads.snapshot().rows.empty() ? "" : loads.snapshot().rows.front().id();
}

// The loads over an empty store, their work held until the test runs it.
struct HandRunLoads {
    testing::ScratchDir dir;
    LinkedInMacStore store{dir / "state"};
    std::shared_ptr<LinkedInMacEngine> engine =
        std::make_shared<LinkedInMacEngine>(store, [] { return true; });
    std::deque<std::function<std::function<void()>()>> waiting;
    std::vector<bool> shown;   // whether each snapshot shown changed what was shown
    std::vector<bool> opened;  // each answer told of whether the store opened
    LinkedInSnapshotLoads loads{{.engine = engine,
                                 .clock = [] { return Date::now(); },
                                 .onPool = [this](auto work) { waiting.push_back(std::move(work)); },
                                 .release = [](std::shared_ptr<const void>) {},
                                 .shown = [this](bool changed) { shown.push_back(changed); },
                                 .storeOpened = [this](bool open) { opened.push_back(open); }}};

    // Runs the work asked `at` (0: the oldest still waiting) and lands it.
    void land(std::size_t at = 0) {
        auto work = std::move(waiting.at(at));
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(at));
        work()();
    }
    void landAll() {
        while (!waiting.empty()) land();
    }
};

TEST(LinkedInSnapshotLoads, AnOlderLoadLandingAfterANewerOneIsNotShown) {
    HandRunLoads hand;
    hand.loads.load([] { return testing::oneRowSnapshot("first"); });
    hand.loads.load([] { return testing::oneRowSnapshot("second"); });
    hand.land(1);
    EXPECT_EQ(shownName(hand.loads), "second");
    hand.land(0);
    EXPECT_EQ(shownName(hand.loads), "second");
    EXPECT_EQ(hand.shown, std::vector<bool>{true});
    EXPECT_EQ(hand.loads.shownLoad(), hand.loads.asked());
}

// A write's read overtaken by a load asked meanwhile (which may have read before the write) is
// not shown over it, and a reload is asked, so that the store as written is what shows last.
TEST(LinkedInSnapshotLoads, AWriteOvertakenByALoadAsksAnotherThatShowsTheStore) {
    struct Case {
        const char* name;
        // Asks a write and a load after it, and lands the write's read while the load is newer.
        std::function<void(HandRunLoads&)> overtaken;
    };
    const std::vector<Case> cases = {
        {"a refresh of the phone's people",
         [](HandRunLoads& hand) {
             hand.loads.loadWrote([] { return testing::oneRowSnapshot("written"); });
             hand.loads.load([] { return testing::oneRowSnapshot("read before the write"); });
             hand.land(0);
         }},
        {"an import",
         [](HandRunLoads& hand) {
             const std::int64_t before = hand.loads.asked();
             hand.loads.load([] { return testing::oneRowSnapshot("read before the write"); });
             hand.loads.written(LinkedInCompared<LinkedInSnapshot>::of(testing::oneRowSnapshot("written"),
                                                                       hand.loads.shared()),
                                before);
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        HandRunLoads hand;
        each.overtaken(hand);
        EXPECT_NE(shownName(hand.loads), "written");
        ASSERT_GE(hand.waiting.size(), 2u) << "no load was asked again after the overtaken write";
        hand.landAll();
        // The reload reads the store itself (empty here): the last snapshot shown is the store's.
        EXPECT_EQ(hand.loads.shownLoad(), hand.loads.asked());
        EXPECT_EQ(hand.loads.snapshot(), hand.engine->snapshot());
    }
}

// Whether the store opened is told after a reload, though a load asked meanwhile (a refresh of
// the phone's people as the people's read lands) is shown in its place: else a store that did
// not open at the start was said so until the next reload, after it had been mended.
TEST(LinkedInSnapshotLoads, AReloadTellsWhetherTheStoreOpenedThoughANewerLoadIsShown) {
    struct Case {
        const char* name;
        std::function<void(HandRunLoads&)> asks;
        std::vector<bool> opened;
    };
    const std::vector<Case> cases = {
        {"a reload alone", [](HandRunLoads& hand) { hand.loads.reload(); }, {true}},
        {"a reload, a load asked before it lands",
         [](HandRunLoads& hand) {
             hand.loads.reload();
             hand.loads.load([] { return testing::oneRowSnapshot("the page's"); });
         },
         {true}},
        {"a reload, a write's load asked before it lands",
         [](HandRunLoads& hand) {
             hand.loads.reload();
             hand.loads.loadWrote([] { return testing::oneRowSnapshot("written"); });
         },
         {true}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        HandRunLoads hand;
        each.asks(hand);
        hand.land(0);
        EXPECT_EQ(hand.opened, each.opened);
    }
}

}  // namespace linkedin_snapshot_loads_test
}  // namespace plimsy
