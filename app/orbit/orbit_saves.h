// The one thread that writes the People and Orbit pages' choices (the view, the grid's sort and
// filter, the grid's columns), one save at a time in the order asked: every one of them is a
// flushed file, and the window's thread never waits on the disk for a click. Saves still waiting
// when the application ends are written before it exits.
#pragma once

#include <functional>

namespace plimsy::OrbitSaves {

// Queues `save` behind every save asked before it. `save` must not throw.
void run(std::function<void()> save);
// Returns once every save asked so far is written.
void waitForDone();

}  // namespace plimsy::OrbitSaves
