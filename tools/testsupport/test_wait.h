// How long a test waits for an event: one generous deadline for every wait of every test, and a
// wait for a condition that other threads or processes make true.
//
// A wait ends as soon as its event happens, so the deadline costs time only when a test fails; it
// is long enough for a sanitizer build on a machine where the test gets half a core, and the
// environment setting PLIMSY_TEST_WAIT_SCALE (a positive number, 1 when unset) multiplies it.
// A test never waits for a fixed time: to show that something does not happen it waits for a later
// event that would have come after it.
#pragma once

#include <chrono>
#include <functional>

namespace plimsy::testing {

// The deadline of every wait: three minutes times PLIMSY_TEST_WAIT_SCALE.
std::chrono::milliseconds waitDeadline();
// The same in whole milliseconds, for Qt's waits (QProcess::waitForFinished and the like).
int waitDeadlineMs();

// Checks `condition` every millisecond until it holds or the deadline passes; whether it held. For
// tests without an event loop: the condition is made true by other threads or processes.
bool pollUntil(const std::function<bool()>& condition);

}  // namespace plimsy::testing
