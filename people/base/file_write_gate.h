// The one gate every write of the small stores (writeFileAtomically) passes: the application sets
// none, so every write goes on; the tests' fault environment sets one that refuses a chosen write
// as a full disk, a read-only folder or a refused permission would.
#pragma once

#include <filesystem>

namespace plimsy {

class FileWriteGate {
public:
    virtual ~FileWriteGate() = default;
    // 0 to let the write of `target` go on, else the errno (ENOSPC, EROFS, EACCES) it fails with.
    // Called on the writing thread, so it must be safe from any thread.
    virtual int refusal(const std::filesystem::path& target) = 0;
};

// Sets the gate for every thread (nullptr: none). The gate must outlive every write that may
// still reach it: set it before the writers start and take it off after they stop.
void setFileWriteGate(FileWriteGate* gate);

// 0 without a gate, else what the gate answers for `target`.
int fileWriteRefusal(const std::filesystem::path& target);

}  // namespace plimsy
