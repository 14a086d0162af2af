// A quit held by a read that never ends: the process ends once the grace has passed with the read
// still stuck, and a quit that goes on ends nothing.
#include "app/core/stuck_read_quit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "tools/testsupport/test_wait.h"

namespace plimsy {
namespace stuck_read_quit_test {

using namespace std::chrono_literals;

TEST(StuckReadQuit, AReadStillStuckAfterTheGraceEndsTheProcessAndAQuitThatGoesOnEndsNothing) {
    {
        // The read ends during the first grace, another one is stuck by the second.
        std::atomic<int> looks{0};
        std::promise<void> ended;
        std::future<void> endedSeen = ended.get_future();
        StuckReadQuit quit(
            5ms, [&] { return ++looks >= 2; }, [&] { ended.set_value(); });
        EXPECT_EQ(endedSeen.wait_for(testing::waitDeadline()), std::future_status::ready);
        EXPECT_EQ(looks.load(), 2);
    }
    std::atomic<int> looks{0};
    std::atomic<bool> ended{false};
    {
        StuckReadQuit quit(
            2 * testing::waitDeadline(), [&] { return ++looks > 0; }, [&] { ended = true; });
    }
    EXPECT_EQ(looks.load(), 0);
    EXPECT_FALSE(ended.load());
}

}  // namespace stuck_read_quit_test
}  // namespace plimsy
