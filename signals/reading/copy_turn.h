// One read of the source databases at a time. A read copies whole databases into a work folder
// of its own (a large Messages database is hundreds of megabytes) and keeps the copies until it
// ends, so reads that overlapped would each hold a copy on disk and in memory. Every read that
// copies the sources takes the turn before its first copy and gives it back once its copies are
// gone; the others wait for it, never on the window's thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace plimsy {

class CopyTurn {
public:
    // Waits for the turn. A thread that holds it already takes it again at once (a read within a
    // read). The wait ends when the thread's read is cancelled or the process's reads are stopped
    // (ReadOnlyDatabase::CancelScope, stopAllReads): it then throws MacSignalsError::sqlite
    // ("read cancelled"), as a cancelled statement does.
    CopyTurn();
    // Gives the turn back, unless removeLater() took it along.
    ~CopyTurn();
    CopyTurn(const CopyTurn&) = delete;
    CopyTurn& operator=(const CopyTurn&) = delete;

    // Removes the read's work folder on a thread of its own (WorkFolderRemoval) and gives the turn
    // back once the folder is gone, so the next read's copies never sit beside this one's. The
    // caller does not wait for either. Never throws.
    void removeLater(const std::filesystem::path& folder) noexcept;

    // While one lives, the turns its thread waits for go before those of reads waiting without
    // one: the phone waits for the answer a sync build reads, the background reads do not. A read
    // that holds the turn is never cut short.
    class FirstInLine {
    public:
        FirstInLine();
        ~FirstInLine();
        FirstInLine(const FirstInLine&) = delete;
        FirstInLine& operator=(const FirstInLine&) = delete;
    };

    // Reads waiting for the turn just now, for tests.
    static std::int64_t waiting();
    // The nice values of the threads of those reads, for tests of what runs below the window.
    static std::vector<int> waitingNices();

private:
    bool outer_ = false;  // this object holds the process's turn, not a turn within one
    bool handedOn_ = false;
};

}  // namespace plimsy
