/*
 * Makes file writes under one target path wait or run slowly while a SlowWrites lives. The object
 * installs a write gate and the SQLite fault layer, and its methods change one process-wide Hold.
 * Writing threads reach that state through the plan functions, which block or sleep according to
 * it.
 */
#include "tools/testsupport/faults/slow_writes.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "people/base/file_write_gate.h"
#include "people/base/window_thread.h"
#include "tools/testsupport/faults/fault_plan.h"
#include "tools/testsupport/faults/sqlite_fault_layer.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy::faults {

namespace fs = std::filesystem;

namespace {

struct Hold {
    std::mutex lock;
    std::condition_variable letGo;
    bool active = false;                  // guarded by lock
    bool holding = false;                 // guarded by lock
    fs::path target;                      // guarded by lock
    std::chrono::milliseconds slowBy{0};  // guarded by lock
    // Writes blocked now, guarded by lock like held below, which is the total since construction.
    // After two blocked writes are let go, waiting is 0 and held is still 2.
    std::size_t waiting = 0;
    std::size_t held = 0;
};

Hold& slowHold() {
    static Hold hold;
    return hold;
}

// Works on the text of the path, so the file need not exist and links are not followed:
// /tmp/a/../b becomes /tmp/b. If no absolute path can be made, the given one is used.
fs::path normalOf(const fs::path& path) {
    std::error_code ignored;
    fs::path absolute = fs::absolute(path, ignored);
    return (absolute.empty() ? path : absolute).lexically_normal();
}

class HoldingGate : public FileWriteGate {
public:
    int refusal(const fs::path& target) override {
        // The delay comes after the hold, so a write that was let go is still slowed. Returning 0
        // lets it proceed.
        plan::waitWhileHeld(target);
        plan::slowDown(target);
        return 0;
    }
};

HoldingGate& holdingGate() {
    static HoldingGate gate;
    return gate;
}

}  // namespace

namespace plan {

void waitWhileHeld(const fs::path& path) {
    // The marked window thread is never held, even for a path under the target.
    if (window_thread::isMarked()) return;
    Hold& hold = slowHold();
    std::unique_lock guard(hold.lock);
    if (!hold.active || !hold.holding || !WriteFaults::isUnder(normalOf(path), hold.target)) return;
    ++hold.waiting;
    ++hold.held;
    const bool wentOn =
        hold.letGo.wait_for(guard, plimsy::testing::waitDeadline(), [&] { return !hold.holding; });
    --hold.waiting;
    if (!wentOn) ADD_FAILURE() << "a held write of " << path << " was never let go";
}

void slowDown(const fs::path& path) {
    if (window_thread::isMarked()) return;
    std::chrono::milliseconds delay{0};
    {
        Hold& hold = slowHold();
        std::lock_guard guard(hold.lock);
        if (!hold.active || !WriteFaults::isUnder(normalOf(path), hold.target)) return;
        delay = hold.slowBy;
    }
    // Sleeps outside the lock, so slowed writes overlap and the test can still change the
    // settings.
    if (delay.count() > 0) std::this_thread::sleep_for(delay);
}

}  // namespace plan

SlowWrites::SlowWrites(fs::path target) {
    sqlite_fault_layer::install();
    {
        Hold& hold = slowHold();
        std::lock_guard guard(hold.lock);
        if (hold.active) ADD_FAILURE() << "a SlowWrites already lives: one at a time";
        hold.active = true;
        hold.holding = false;
        hold.target = normalOf(target);
        hold.waiting = 0;
        hold.held = 0;
        hold.slowBy = std::chrono::milliseconds(0);
    }
    setFileWriteGate(&holdingGate());
}

SlowWrites::~SlowWrites() {
    // Waiters look only at holding, so clearing active would not wake them.
    letGo();
    Hold& hold = slowHold();
    {
        std::lock_guard guard(hold.lock);
        hold.active = false;
    }
    setFileWriteGate(nullptr);
}

void SlowWrites::hold() {
    Hold& hold = slowHold();
    std::lock_guard guard(hold.lock);
    hold.holding = true;
}

void SlowWrites::letGo() {
    Hold& hold = slowHold();
    {
        std::lock_guard guard(hold.lock);
        hold.holding = false;
    }
    hold.letGo.notify_all();
}

void SlowWrites::slowEachBy(std::chrono::milliseconds delay) {
    Hold& hold = slowHold();
    std::lock_guard guard(hold.lock);
    hold.slowBy = delay;
}

std::size_t SlowWrites::waiting() const {
    Hold& hold = slowHold();
    std::lock_guard guard(hold.lock);
    return hold.waiting;
}

std::size_t SlowWrites::held() const {
    Hold& hold = slowHold();
    std::lock_guard guard(hold.lock);
    return hold.held;
}

}  // namespace plimsy::faults
