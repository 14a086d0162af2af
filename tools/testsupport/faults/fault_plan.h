// The plan of the WriteFaults that lives, and the hold of the SlowWrites that lives, shared by
// the file gates and the SQLite layer; internal to the fault environment.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "tools/testsupport/faults/write_fault.h"

namespace plimsy::faults::plan {

// Starts a plan (a second one at once fails the test); `last` none: every write from `first` on.
void start(const std::filesystem::path& target, WriteFault fault, std::size_t first,
           std::optional<std::size_t> last);
void lift();
void stop();
std::size_t seen();
std::size_t refused();
// The files whose writes were refused, each once.
std::vector<std::filesystem::path> filesRefused();

// Counts one write of `path` when it is under the target; the fault when that write is to fail.
// A write that `freesRoom` (a file cut shorter) goes on under a full disk, as it does on one.
std::optional<WriteFault> decide(const std::filesystem::path& path, bool freesRoom = false);

// Waits while the SlowWrites that lives holds the writes under its target and `path` is there;
// returns at once on the window's thread, or with none holding (slow_writes.cpp).
void waitWhileHeld(const std::filesystem::path& path);
// Sleeps as long as the SlowWrites that lives slows each write under its target, when `path` is
// there; at once on the window's thread, or with none slowing.
void slowDown(const std::filesystem::path& path);

}  // namespace plimsy::faults::plan
