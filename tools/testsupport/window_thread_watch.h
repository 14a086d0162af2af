// Fails the running test when the window's thread makes a blocking call (a copy of a source
// database, a Secret Service call, the opening of or a write to the application's own database),
// with the call's stack, or waits on a lock whose holder does I/O, with both stacks. The Qt test programs
// mark that thread through `WatchedApplication` (watched_application.h).
#pragma once

#include <utility>

#include "people/base/window_thread.h"

namespace plimsy::testing {

// Sets the watcher that fails the test.
void watchWindowThread();

// Runs a step of the test's own that reads or writes a store on the window's thread on purpose:
// the secrets, files and databases it prepares before the model starts, or reads back to check.
// Nothing the step calls is watched, so it holds those calls only, never a model's act.
template <typename Step>
decltype(auto) testsOwnIo(Step&& step) {
    window_thread::Allowed allowed;
    return std::forward<Step>(step)();
}

}  // namespace plimsy::testing
