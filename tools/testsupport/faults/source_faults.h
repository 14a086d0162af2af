// A local source database failing to read, for the tests of every reader: gone, unreadable by
// this user (mode 000), or damaged (cut short). Each fault is undone when the object goes, so a
// scratch folder can still be removed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plimsy::faults {

enum class SourceFault { missing, unreadable, damaged };

// "missing", "unreadable", "damaged".
std::string nameOf(SourceFault fault);

class SourceFaultOn {
public:
    // Applies `fault` to the database at `file` and its "-wal" and "-shm" parts.
    SourceFaultOn(std::filesystem::path file, SourceFault fault);
    ~SourceFaultOn();
    SourceFaultOn(const SourceFaultOn&) = delete;
    SourceFaultOn& operator=(const SourceFaultOn&) = delete;

private:
    std::filesystem::path file_;
    std::vector<std::filesystem::path> lockedDown_;  // mode 000 until the end
};

}  // namespace plimsy::faults
