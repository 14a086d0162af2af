// Freed memory given back once the program is quiet: asks that keep coming put it off, the last
// one is answered once, and the end of the program waits for none.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "people/base/give_back_once_quiet.h"

namespace base_give_back_once_quiet_test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct GivenBack {
    std::atomic<int> times = 0;
    std::atomic<Clock::rep> lastAt = 0;
    void operator()() {
        lastAt = Clock::now().time_since_epoch().count();
        ++times;
    }
};

bool waitFor(const std::atomic<int>& times, int at_least, std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (times < at_least && Clock::now() < until) std::this_thread::sleep_for(5ms);
    return times >= at_least;
}

TEST(GiveBackOnceQuiet, AsksThatKeepComingAreAnsweredOnceAfterTheLast) {
    constexpr auto quiet = 600ms;
    struct Case {
        const char* what;
        int asks;
        std::chrono::milliseconds apart;
    };
    for (const Case& c : {Case{"one ask", 1, 0ms}, Case{"an ask every 20 ms for a second", 50, 20ms}}) {
        SCOPED_TRACE(c.what);
        GivenBack given;
        plimsy::GiveBackOnceQuiet keeper(quiet, [&given] { given(); });
        // Taken before the last ask is made: the keeper's own time of that ask is no earlier,
        // however long this thread waits for a core around it.
        Clock::time_point lastAsk;
        for (int i = 0; i < c.asks; ++i) {
            if (i + 1 == c.asks) lastAsk = Clock::now();
            keeper.ask();
            if (i + 1 < c.asks) std::this_thread::sleep_for(c.apart);
        }
        EXPECT_EQ(given.times, 0) << "given back while the asks came";
        ASSERT_TRUE(waitFor(given.times, 1, 10s)) << "never given back";
        EXPECT_GE(Clock::time_point(Clock::duration(given.lastAt.load())) - lastAsk, quiet)
            << "given back before the program was quiet";
        std::this_thread::sleep_for(quiet / 3);
        EXPECT_EQ(given.times, 1) << "given back more than once for one run of asks";
        // A later ask, after the quiet, is answered again.
        keeper.ask();
        EXPECT_TRUE(waitFor(given.times, 2, 10s));
    }
}

TEST(GiveBackOnceQuiet, TheEndWaitsForNoAskStillWaiting) {
    GivenBack given;
    const auto start = Clock::now();
    {
        plimsy::GiveBackOnceQuiet keeper(60s, [&given] { given(); });
        keeper.ask();
    }
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_EQ(given.times, 0);
}

}  // namespace base_give_back_once_quiet_test
