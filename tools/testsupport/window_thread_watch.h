// Fails the running test when the window's thread makes a blocking call (a copy of a source
// database, a Secret Service call, a write to the application's own database), with the call's
// stack. The Qt test programs, whose main thread is the window's, watch it from their start.
#pragma once

namespace plimsy::testing {

// Marks the calling thread as the window's and fails the test that makes a blocking call on it.
void watchWindowThread();

}  // namespace plimsy::testing
