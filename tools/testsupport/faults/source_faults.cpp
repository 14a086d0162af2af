#include "tools/testsupport/faults/source_faults.h"

#include <system_error>

namespace plimsy::faults {

namespace fs = std::filesystem;

std::string nameOf(SourceFault fault) {
    switch (fault) {
        case SourceFault::missing:
            return "missing";
        case SourceFault::unreadable:
            return "unreadable";
        case SourceFault::damaged:
            return "damaged";
    }
    return "fault";
}

SourceFaultOn::SourceFaultOn(fs::path file, SourceFault fault) : file_(std::move(file)) {
    std::error_code ignored;
    switch (fault) {
        case SourceFault::missing:
            for (const char* part : {"", "-wal", "-shm"}) fs::remove(file_.native() + part, ignored);
            break;
        case SourceFault::unreadable:
            for (const char* part : {"", "-wal", "-shm"}) {
                const fs::path path = file_.native() + part;
                if (!fs::exists(path)) continue;
                fs::permissions(path, fs::perms::none);
                lockedDown_.push_back(path);
            }
            break;
        case SourceFault::damaged:
            // Cut short, as by a disk that failed under it; its log parts go with the rest.
            for (const char* part : {"-wal", "-shm"}) fs::remove(file_.native() + part, ignored);
            fs::resize_file(file_, fs::file_size(file_) / 2);
            break;
    }
}

SourceFaultOn::~SourceFaultOn() {
    std::error_code ignored;
    for (const fs::path& path : lockedDown_)
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ignored);
}

}  // namespace plimsy::faults
