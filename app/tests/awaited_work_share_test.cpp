// The work the user sits waiting for runs at the window's share, not below it: beside another busy
// program on every core, a lowered thread gets a few times less of a core than that program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/model/mac_model.h"
#include "app/tests/model_fixture.h"
#include "people/base/below_window.h"
#include "signals/reading/copy_turn.h"

using namespace plimsy;
using namespace plimsy::testing;
using ::testing::Each;
namespace fs = std::filesystem;

namespace awaited_work_share_test {

struct ThreadTimes {
    long long ticks = 0;  // processor time, user and system, in clock ticks
    int nice = 0;
};

// Every thread of this process, by its id, as the kernel counts it.
std::map<int, ThreadTimes> threadsNow() {
    std::map<int, ThreadTimes> threads;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream file(task.path() / "stat");
        std::string line;
        if (!std::getline(file, line)) continue;
        // The fields after the name, which is in parentheses and may hold spaces.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        ThreadTimes times;
        for (int at = 3; rest >> field; ++at) {
            if (at == 14 || at == 15) times.ticks += std::stoll(field);
            if (at == 19) {
                times.nice = std::stoi(field);
                break;
            }
        }
        threads[std::stoi(task.path().filename().string())] = times;
    }
    return threads;
}

// The nice value of the thread that did the most work since `before`, once one of them did a
// fifth of a second's.
std::optional<int> niceOfTheBusiestSince(const std::map<int, ThreadTimes>& before) {
    const long long fifth = std::max(1L, sysconf(_SC_CLK_TCK) / 5);
    std::optional<int> nice;
    waitUntil([&] {
        long long most = 0;
        for (const auto& [id, now] : threadsNow()) {
            if (id == gettid()) continue;  // the window's own
            const auto was = before.find(id);
            const long long done = now.ticks - (was == before.end() ? 0 : was->second.ticks);
            if (done > most) {
                most = done;
                nice = now.nice;
            }
        }
        return most >= fifth;
    });
    return nice;
}

// A code typed and Pair pressed: the key derivation, the slow part of pairing, runs at the
// window's share. Before, it ran on the model's lowered worker, and on a machine busy with other
// programs pairing took a few times as long.
TEST(AwaitedWorkShare, ThePairingsKeyDerivationRunsAtTheWindowsShare) {
    ASSERT_EQ(gettid(), getpid()) << "the test runs on the process's first thread, as the window does";
    const int window = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    ModelFixture fixture;
    fixture.env.pairingRounds = 4'000'000;  // long enough to be seen working
    auto model = fixture.start();
    settle(*model);
    const std::map<int, ThreadTimes> before = threadsNow();
    model->setCodeText(QStringLiteral("abc def"));
    model->submitCode();
    ASSERT_EQ(model->phase().kind, MacModel::Phase::Kind::pairing);
    const std::optional<int> nice = niceOfTheBusiestSince(before);
    ASSERT_TRUE(nice) << "nothing worked on the pairing";
    EXPECT_EQ(*nice, window) << "the key derivation ran " << *nice - window
                             << " below the window (a lowered worker runs "
                             << below_window::niceAboveTheWindow << " below)";
    EXPECT_TRUE(waitUntil([&] { return model->pairing().has_value(); }));
}

// The one turn to copy the sources, held on a thread of its own until release().
class TurnHeld {
public:
    TurnHeld()
        : holder_([this] {
              CopyTurn turn;
              taken_.set_value();
              release_.get_future().wait();
          }) {
        taken_.get_future().wait();
    }
    ~TurnHeld() { release(); }
    void release() {
        if (released_) return;
        released_ = true;
        release_.set_value();
        holder_.join();
    }

private:
    std::promise<void> taken_;
    std::promise<void> release_;
    bool released_ = false;
    std::thread holder_;
};

// Home's counts read the sources in the copy turn, which the read for the phone waits for: until
// Home has shown counts the user waits on them, and they wait for the turn at the window's share;
// a later refresh waits below it.
TEST(AwaitedWorkShare, HomesFirstCountsRunAtTheWindowsShareAndLaterOnesBelowIt) {
    ASSERT_EQ(gettid(), getpid()) << "the test runs on the process's first thread, as the window does";
    const int window = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    const int below = std::min(19, window + below_window::niceAboveTheWindow);
    ModelFixture fixture;
    std::optional<TurnHeld> held(std::in_place);
    auto model = fixture.start();
    ASSERT_FALSE(model->book()) << "counts read before the turn was free";
    model->refreshBookCounts(false);
    ASSERT_TRUE(waitUntil([] { return CopyTurn::waiting() > 0; })) << "no read waits for the turn";
    EXPECT_THAT(CopyTurn::waitingNices(), Each(window)) << "the first counts";
    held.reset();
    ASSERT_TRUE(waitUntil([&] { return model->book().has_value(); }));
    settle(*model);

    held.emplace();
    model->refreshBookCounts(true);
    ASSERT_TRUE(waitUntil([] { return CopyTurn::waiting() > 0; })) << "no read waits for the turn";
    EXPECT_THAT(CopyTurn::waitingNices(), Each(below)) << "a later refresh";
    held.reset();
    settle(*model);
}

}  // namespace awaited_work_share_test
