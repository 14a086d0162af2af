// Holds the writes of the application's own files under one folder (or one file), while told to,
// as a slow disk would: every write through writeFileAtomically (the gate of
// people/base/file_write_gate.h) and every page SQLite writes to a database or its log (the
// LinkedIn store, the outreach book) waits until the test lets it go. An act that writes is then
// still outstanding whatever the test does meanwhile (a second press, a page switch).
//
//     faults::SlowWrites slow(stateFolder);
//     slow.hold();
//     press();                                 // its act waits at its first write
//     ASSERT_TRUE(waitUntil([&] { return slow.waiting() > 0; }));
//     pressAgain();
//     slow.letGo();                            // the act writes, and lands
//
// Or slows each write there by a fixed time, as a slow disk does on every write it takes:
//
//     faults::SlowWrites slow(stateFolder);
//     slow.slowEachBy(std::chrono::seconds(1));  // every file written, every database commit
//
// Only writes off the window's thread wait (people/base/window_thread.h): the few small files the
// window's thread writes itself (the settings, the LinkedIn table's sort) go on at once, as
// holding that thread would hold the test too. A write waits at most the tests' wait deadline.
// It lets every held write go as it goes. One at a time in a process, and not beside a
// WriteFaults (both set the one file gate).
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>

namespace plimsy::faults {

class SlowWrites {
public:
    explicit SlowWrites(std::filesystem::path target);
    ~SlowWrites();
    SlowWrites(const SlowWrites&) = delete;
    SlowWrites& operator=(const SlowWrites&) = delete;

    // From now on, every write under the target waits.
    void hold();
    // The writes waiting go on, and those after too.
    void letGo();
    // From now on, every write under the target takes this much longer: each file written whole,
    // and each commit of a database (its log made durable); zero for none. Held writes wait first.
    void slowEachBy(std::chrono::milliseconds delay);
    // Writes waiting now, and every write that waited since the SlowWrites was made.
    std::size_t waiting() const;
    std::size_t held() const;
};

}  // namespace plimsy::faults
