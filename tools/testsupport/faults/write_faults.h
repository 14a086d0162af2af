// Refuses the writes of the application's own files under one folder (or one file), while it
// lives, as a full disk, a read-only folder or a refused permission would: the sealed mirror, the
// state files and every other file written through writeFileAtomically (through the gate of
// people/base/file_write_gate.h), and the SQLite databases (the LinkedIn store with the outreach
// book; through a SQLite file layer this library makes the default for the whole test binary, a
// plain pass-through while no WriteFaults lives).
//
// A write is one writeFileAtomically call, or one page SQLite writes (or one truncation) to a
// database or its log: a database's save is then several writes. Writes are counted from 1 over
// every write under the target since the WriteFaults was made, whichever thread makes them. A
// full disk still lets a database or its log be cut shorter, as a real one does.
//
//     faults::WriteFaults full(stateFolder, faults::WriteFault::diskFull);      // every write fails
//     faults::WriteFaults third(stateFolder, faults::WriteFault::readOnly, 3);  // the 3rd and later
//     auto once = faults::WriteFaults::only(stateFolder / "linkedin.sqlite",
//                                           faults::WriteFault::permissionDenied, 2);  // the 2nd only
//
// One WriteFaults at a time in a process. Writes outside the target go on untouched.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "tools/testsupport/faults/write_fault.h"

namespace plimsy::faults {

class WriteFaults {
public:
    // Every write under `target` from the `from`th on fails with `fault` (a full disk stays full).
    WriteFaults(std::filesystem::path target, WriteFault fault, std::size_t from = 1);
    // Only the `nth` write under `target` fails; those before and after go on.
    static WriteFaults only(std::filesystem::path target, WriteFault fault, std::size_t nth);
    ~WriteFaults();
    WriteFaults(const WriteFaults&) = delete;
    WriteFaults& operator=(const WriteFaults&) = delete;
    WriteFaults(WriteFaults&& other) = delete;

    // From now on every write goes on again (the disk has room, the folder is writable).
    void lift();
    // Writes under the target seen so far, and how many of them were refused.
    std::size_t writesSeen() const;
    std::size_t writesRefused() const;
    // The files whose writes were refused, each once, in the order first refused: what a
    // refusal nobody told was of.
    std::vector<std::filesystem::path> filesRefused() const;

    // Whether `path` is `target` itself, a file in it, or one of its database's logs
    // ("linkedin.sqlite-wal" for "linkedin.sqlite").
    static bool isUnder(const std::filesystem::path& path, const std::filesystem::path& target);

private:
    WriteFaults(std::filesystem::path target, WriteFault fault, std::size_t first,
                std::optional<std::size_t> last);
};

}  // namespace plimsy::faults
