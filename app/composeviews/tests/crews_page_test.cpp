// The Crews page's crews reads: one overtaken by a newer one is dropped.
#include <QQuickItem>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "app/compose/group_actions.h"
#include "app/composeviews/crews_page_model.h"
#include "app/composeviews/tests/compose_fixture.h"
#include "app/dailyviews/tests/page_host.h"

namespace plimsy::testing {
namespace crews_page_test {

TEST(CrewsPage, AReadOvertakenByANewerOneIsDropped) {
    ModelFixture fixture;
    auto model = fixture.start();
    HandoffCalls calls;
    ComposeWindow window(model.get(), testParts(calls));

    // The first read waits until the second has landed, then answers with the older list.
    std::mutex lock;
    std::condition_variable released;
    bool release = false;
    int reads = 0;
    auto reader = [&](const MacLocalNames&) {
        std::unique_lock guard(lock);
        const int read = ++reads;
        if (read == 1) {
            released.wait(guard, [&] { return release; });
            return std::vector<MacPlimsyCrew>{{"old", "Old crew", 3, {}, 3}};
        }
        return std::vector<MacPlimsyCrew>{{"new", "New crew", 2, {}, 2}};
    };
    CrewsPageModel page(model.get(), window.actions(), reader);
    page.reload();
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard guard(lock);
        return reads == 1;
    }));  // the first read has begun and waits
    page.reload();
    ASSERT_TRUE(waitUntil([&] { return !page.crewList().empty(); }));
    EXPECT_EQ(page.crewList().front().id, "new");
    {
        std::lock_guard guard(lock);
        release = true;
    }
    released.notify_all();
    page.waitForReads();
    EXPECT_TRUE(waitForFrames());
    EXPECT_EQ(page.crewList().front().id, "new") << "the older read finished last and was dropped";
}

}  // namespace crews_page_test
}  // namespace plimsy::testing
