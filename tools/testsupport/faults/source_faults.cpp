/*
 * Puts a database file and its log parts into a failing state, then restores them. The constructor
 * either starts a separate program that holds the database, or copies the parts to a temporary
 * folder and then removes, locks down or halves the originals. lift() works out what to undo from
 * the state the constructor left: a running writer, the list of locked paths, the folder of
 * copies. The destructor goes through lift() too, so an explicit lift and the end of the object
 * undo the fault once between them.
 */
#include "tools/testsupport/faults/source_faults.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

extern char** environ;

namespace plimsy::faults {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 3> parts{"", "-wal", "-shm"};

fs::path partOf(const fs::path& file, const char* part) {
    return file.native() + part;
}

// Starts the holding program and waits until it holds the database; its input, kept open
// until it is to let go, in `input`.
pid_t startWriter(const fs::path& file, int& input) {
    // toWriter becomes the program's standard input and fromWriter its standard output; in each,
    // index 0 is the reading end and index 1 the writing end.
    int toWriter[2];
    int fromWriter[2];
    if (::pipe(toWriter) != 0 || ::pipe(fromWriter) != 0) {
        ADD_FAILURE() << "no pipe for the writer of " << file;
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toWriter[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromWriter[1], STDOUT_FILENO);
    // The program must not keep its own copy of toWriter[1]: a reader sees the end of its input
    // only when no writing end is left open, and closing ours is how lift() tells it to go.
    for (int end : {toWriter[0], toWriter[1], fromWriter[0], fromWriter[1]})
        posix_spawn_file_actions_addclose(&actions, end);
    std::string program = PLIMSY_HOLD_DATABASE;
    std::string database = file.string();
    char* argv[] = {program.data(), database.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toWriter[0]);
    ::close(fromWriter[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "could not start " << program;
        ::close(toWriter[1]);
        ::close(fromWriter[0]);
        return -1;
    }
    // Blocks until a whole line has come. If the program dies first, the read meets the end of the
    // output instead, and the check below fails rather than the test hanging.
    std::string said;
    char c = 0;
    while (::read(fromWriter[0], &c, 1) == 1 && c != '\n') said += c;
    ::close(fromWriter[0]);
    EXPECT_EQ(said, "holding") << "the writer could not begin on " << file;
    input = toWriter[1];
    return pid;
}

}  // namespace

std::string nameOf(SourceFault fault) {
    switch (fault) {
        case SourceFault::missing:
            return "missing";
        case SourceFault::unreadable:
            return "unreadable";
        case SourceFault::damaged:
            return "damaged";
        case SourceFault::busy:
            return "busy";
    }
    return "fault";
}

bool unreadableIsModeNone() {
    return ::geteuid() != 0;
}

SourceFaultOn::SourceFaultOn(fs::path file, SourceFault fault) : file_(std::move(file)), fault_(fault) {
    std::error_code ignored;
    // A busy database is left untouched, so no copies are made and aside_ stays empty.
    if (fault_ == SourceFault::busy) {
        writer_ = startWriter(file_, writerInput_);
        return;
    }
    // The parts as they are, put back when the fault is lifted: kept outside the source folders,
    // where no reader looks for databases.
    std::string folder = (fs::temp_directory_path() / "plimsy-source-fault-XXXXXX").string();
    if (!::mkdtemp(folder.data())) ADD_FAILURE() << "no folder to keep " << file_ << " in";
    aside_ = folder;
    // A part that does not exist gets no copy, and lift() reads a missing copy as a part to leave
    // absent. With a.db and a.db-wal but no a.db-shm, the folder holds two files and lift() puts
    // back two.
    for (const char* part : parts)
        if (fs::exists(partOf(file_, part)))
            fs::copy_file(partOf(file_, part), aside_ / (file_.filename().string() + part));
    switch (fault_) {
        case SourceFault::missing:
            for (const char* part : parts) fs::remove(partOf(file_, part), ignored);
            break;
        case SourceFault::unreadable:
            if (!unreadableIsModeNone()) {
                for (const char* part : parts) fs::remove(partOf(file_, part), ignored);
                fs::create_directory(file_);
                break;
            }
            for (const char* part : parts) {
                const fs::path path = partOf(file_, part);
                // The permissions call below throws for a path that does not exist, and a database
                // often has no log parts.
                if (!fs::exists(path)) continue;
                fs::permissions(path, fs::perms::none);
                lockedDown_.push_back(path);
            }
            break;
        case SourceFault::damaged:
            // Cut short, as by a disk that failed under it; its log parts go with the rest.
            for (const char* part : {"-wal", "-shm"}) fs::remove(partOf(file_, part), ignored);
            // Half is rounded down: a file of 8193 bytes keeps its first 4096.
            fs::resize_file(file_, fs::file_size(file_) / 2);
            break;
        case SourceFault::busy:
            break;
    }
}

void SourceFaultOn::lift() {
    // The flag is set before the work starts, so the destructor's call after an explicit lift()
    // returns here.
    if (std::exchange(lifted_, true)) return;
    std::error_code ignored;
    // Its input is closed before the wait: the program holds on while that input is open, so
    // waiting first would never end. With no writer, or one that failed to start, writer_ is -1
    // and this is passed over.
    if (writer_ > 0) {
        ::close(writerInput_);
        int status = 0;
        ::waitpid(writer_, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer of " << file_ << " failed";
        writer_ = -1;
        return;
    }
    for (const fs::path& path : lockedDown_)
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ignored);
    if (aside_.empty()) return;
    // Whatever stands in each place now is cleared first, as it may be a folder put there for
    // root, or a log part made since the fault began.
    for (const char* part : parts) {
        fs::remove_all(partOf(file_, part), ignored);
        const fs::path kept = aside_ / (file_.filename().string() + part);
        if (fs::exists(kept))
            fs::copy_file(kept, partOf(file_, part), fs::copy_options::overwrite_existing, ignored);
    }
    fs::remove_all(aside_, ignored);
}

SourceFaultOn::~SourceFaultOn() {
    lift();
}

}  // namespace plimsy::faults
