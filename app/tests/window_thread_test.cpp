// The window's thread never waits: what the window asks of the model and the sync controller
// reaches the state files, the secret service and the sync host's lock only on the worker.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "app/PlimsyWindow/first_open_model.h"
#include "app/PlimsyWindow/pane_state.h"
#include "app/tests/file_call_recorder.h"
#include "app/tests/model_fixture.h"

namespace plimsy::testing {
namespace window_thread_test {

namespace fs = std::filesystem;
using Kind = MacModel::Phase::Kind;

// Holds the sync host's lock (as a push sealing the mirror does) until let go, at most the shared
// wait deadline.
class HostLockHeld {
public:
    explicit HostLockHeld(MacSyncHost& host) {
        std::promise<void> held;
        auto taken = held.get_future();
        holder_ = std::thread([this, &host, &held, letGo = letGo_.get_future()] {
            IoMutexLock guard(host.lock());
            held.set_value();
            // A window thread that waits on the lock gets it only after this gives up.
            letGo.wait_for(waitDeadline());
            stillHeld_ = false;
        });
        taken.wait();
    }
    ~HostLockHeld() {
        letGo_.set_value();
        holder_.join();
    }
    // Whether the lock is still held for the test (nobody else can have had it yet).
    bool stillHeld() const { return stillHeld_; }

private:
    std::promise<void> letGo_;
    std::atomic<bool> stillHeld_ = true;
    std::thread holder_;
};

TEST(WindowThread, WaitsOnNoStateFileSecretServiceOrHostLock) {
    ModelFixture fixture;
    testsOwnIo([&] {
        PairingKeychain(fixture.secretService)
            .save(PairingRecord{std::string(64, 'a'), std::string(32, 'b')});
    });
    auto model = fixture.start();
    ASSERT_TRUE(model->pairing());
    ASSERT_TRUE(model->canSend());
    MacFirstOpenModel firstOpen(model.get());
    PaneState panes(MacPaneStore::inStateDir(model->stateDir()));
    // A first read stops at the prepared file; its group threads are there to pin.
    model->readThenSend(false);
    ASSERT_TRUE(waitUntil([&] { return model->phase().kind == Kind::ready; })) << model->phase().message;
    settle(*model);
    ASSERT_TRUE(model->prepared() && !model->prepared()->threads.empty());
    const MacGroupThread thread = model->prepared()->threads.back();

    struct Case {
        const char* name;
        std::function<void()> act;
        // A file the act reads or writes, off the window's thread; empty: none to look for.
        std::string touches;
    };
    const std::vector<Case> cases = {
        {"the head start is marked sent", [&] { model->markSent(); }, "high-water.json"},
        {"the window comes to the front", [&] { model->refreshAccess(); }, ""},
        {"the read button asks whether only changes go", [&] { EXPECT_TRUE(model->readsOnlyChanges()); }, ""},
        {"a group thread is pinned", [&] { model->togglePin(thread); }, "thread-pins.json"},
        {"a pane divider is let go",
         [&] {
             panes.setWidth("card", 260);
             panes.save();
         },
         "pane-widths.json"},
        {"open at login is switched on", [&] { model->sync()->setOpenAtLogin(true); },
         "app.plimsy.mac.desktop"},
        {"the first-run card is put off", [&] { model->dismissFirstCard(); }, "mac-first.json"},
        {"a Wi-Fi code is typed",
         [&] {
             model->setCodeText("ABCD-EFGH");
             model->submitCode();
         },
         ""},
        {"the walk-through cancels the Wi-Fi code", [&] { firstOpen.cancelWiFiCode(); }, ""},
    };
    for (const auto& c : cases) {
        fixture.log->clear();
        bool returnedWhileHeld = false;
        std::vector<FileCallRecorder::Call> files;
        {
            FileCallRecorder recorder(fixture.dir.path());
            {
                HostLockHeld held(*model->sync()->host());
                c.act();
                returnedWhileHeld = held.stillHeld();
            }
            settle(*model);
            panes.waitForSaves();
            files = recorder.calls();
        }
        EXPECT_TRUE(returnedWhileHeld) << c.name << ": the window waited on the sync host's lock";
        for (const auto& call : fixture.log->windowThreadCalls())
            EXPECT_FALSE(call.starts_with("secrets ") || call.starts_with("pairing "))
                << c.name << ": the window asked the secret service (" << call << ")";
        bool touched = c.touches.empty();
        for (const auto& file : files) {
            EXPECT_FALSE(file.onWindowThread) << c.name << ": the window opened or flushed " << file.path;
            // Written files are named by their temporary name until renamed.
            touched = touched || fs::path(file.path).filename().string().starts_with(c.touches);
        }
        EXPECT_TRUE(touched) << c.name << ": " << c.touches << " was not reached at all";
    }
    EXPECT_EQ(model->phase().kind, Kind::sent);
    EXPECT_TRUE(model->sync()->openAtLogin());
    EXPECT_TRUE(model->threadList().pins.contains(thread.chatRowID));
}

}  // namespace window_thread_test
}  // namespace plimsy::testing
