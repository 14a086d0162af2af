// Fails the running test when the window's thread makes a blocking call (a copy of a source
// database, a Secret Service call, a write to the application's own database), with the call's
// stack. The Qt test programs mark that thread through `WatchedApplication` (watched_application.h).
#pragma once

namespace plimsy::testing {

// Sets the watcher that fails the test.
void watchWindowThread();

}  // namespace plimsy::testing
