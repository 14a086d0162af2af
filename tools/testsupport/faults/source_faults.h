// A local source database failing to read, for the tests of every reader: gone, unreadable by
// this user, damaged (cut short), or busy (another program in the middle of writing it). Each
// fault is undone by lift() or when the object goes: the database is then as it was, so a test
// can check that what failed mends by itself, and a scratch folder can still be removed.
#pragma once

#include <sys/types.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace plimsy::faults {

enum class SourceFault { missing, unreadable, damaged, busy };

inline constexpr std::array<SourceFault, 4> allSourceFaults{SourceFault::missing, SourceFault::unreadable,
                                                            SourceFault::damaged, SourceFault::busy};

// "missing", "unreadable", "damaged", "busy".
std::string nameOf(SourceFault fault);

// Whether `unreadable` is mode 000 here. Mode 000 keeps nothing from root: for root the
// database's place holds a folder instead (no user reads a folder as a database), and a reader
// says that rather than that it was not allowed.
bool unreadableIsModeNone();

class SourceFaultOn {
public:
    // Applies `fault` to the database at `file` and its "-wal" and "-shm" parts. A busy database
    // is held by a program of its own until lift(): its readers see a writer in the middle of a
    // transaction, as they would while Messages writes.
    SourceFaultOn(std::filesystem::path file, SourceFault fault);
    ~SourceFaultOn();
    SourceFaultOn(const SourceFaultOn&) = delete;
    SourceFaultOn& operator=(const SourceFaultOn&) = delete;

    // The cause goes: the database and its parts are back as they were (the writer lets go
    // without changing anything). Later calls do nothing.
    void lift();

private:
    std::filesystem::path file_;
    SourceFault fault_;
    std::filesystem::path aside_;                    // the parts as they were, to put back
    std::vector<std::filesystem::path> lockedDown_;  // mode 000 until lifted
    pid_t writer_ = -1;
    int writerInput_ = -1;
    bool lifted_ = false;
};

}  // namespace plimsy::faults
