// The ways a write of the application's own files fails, as the tests' fault environment
// makes them fail: the same errno and SQLite code the system gives for each.
#pragma once

#include <array>
#include <cerrno>
#include <string>

namespace plimsy::faults {

enum class WriteFault {
    diskFull,          // ENOSPC; SQLite: SQLITE_FULL
    readOnly,          // EROFS; SQLite: SQLITE_READONLY
    permissionDenied,  // EACCES; SQLite: SQLITE_PERM
};

inline constexpr std::array<WriteFault, 3> allWriteFaults{WriteFault::diskFull, WriteFault::readOnly,
                                                          WriteFault::permissionDenied};

inline int errnoOf(WriteFault fault) {
    switch (fault) {
        case WriteFault::diskFull:
            return ENOSPC;
        case WriteFault::readOnly:
            return EROFS;
        case WriteFault::permissionDenied:
            return EACCES;
    }
    return EIO;
}

// A name fit for a test's name or a failure message ("diskFull").
inline std::string nameOf(WriteFault fault) {
    switch (fault) {
        case WriteFault::diskFull:
            return "diskFull";
        case WriteFault::readOnly:
            return "readOnly";
        case WriteFault::permissionDenied:
            return "permissionDenied";
    }
    return "unknown";
}

}  // namespace plimsy::faults
