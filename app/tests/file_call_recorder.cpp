/*
 * Defines the C library's opening and flushing calls inside the test binary, so calls that resolve
 * here pass through note() before going on to the next definition, found with dlsym. A recorder
 * object holds no data itself: its constructor fills the shared state below and switches recording
 * on, and its destructor switches it off again. Because the hooks run on whichever thread makes
 * the call, recordLock guards the lists, while the atomic flag lets calls pass without the lock
 * when nothing is recorded.
 */
#include "app/tests/file_call_recorder.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace file_call_recorder {

using plimsy::testing::FileCallRecorder;

std::atomic<bool> recording{false};
std::mutex recordLock;
// The folder as given and as the kernel names it (the flushes are named through /proc).
std::vector<std::string> watched;          // guarded by recordLock
pthread_t windowThread;                    // guarded by recordLock
std::vector<FileCallRecorder::Call> seen;  // guarded by recordLock
// Set while this thread notes a call, so the noting itself is never noted.
thread_local bool noting = false;

void note(std::string_view path) {
    // A nested call must leave here: recordLock is not recursive, and this thread may already hold
    // it.
    if (!recording.load(std::memory_order_relaxed) || noting) return;
    noting = true;
    {
        std::lock_guard guard(recordLock);
        bool under = false;
        for (const auto& folder : watched) under = under || path.starts_with(folder);
        // Checked again under the lock, since the recorder may have been destroyed between the
        // first check and taking the lock.
        if (recording && under)
            seen.push_back({std::string(path), pthread_equal(pthread_self(), windowThread) != 0});
    }
    noting = false;
}

std::string pathOf(int fd) {
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
    // readlink writes no terminating null, so the string is built from the returned length. A
    // failure gives an empty string.
    const ssize_t length = ::readlink(link, target, sizeof(target));
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

mode_t modeOf(int flags, va_list args) {
    // The third argument may be read only when the flags promise one. O_TMPFILE shares a bit with
    // O_DIRECTORY, so the whole mask is compared; otherwise a plain directory open would count as
    // creating.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

using Open = int (*)(const char*, int, ...);
using Fsync = int (*)(int);

}  // namespace file_call_recorder
using namespace file_call_recorder;

extern "C" int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    note(path);
    static const Open real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
    // When the flags create nothing, mode is 0 and the real open ignores it.
    return real(path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    note(path);
    static const Open real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open64"));
    return real(path, flags, mode);
}

using Fopen = FILE* (*)(const char*, const char*);

// Streams (std::ifstream among them) open through these.
extern "C" FILE* fopen(const char* path, const char* mode) {
    note(path);
    static const Fopen real = reinterpret_cast<Fopen>(::dlsym(RTLD_NEXT, "fopen"));
    return real(path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode) {
    note(path);
    static const Fopen real = reinterpret_cast<Fopen>(::dlsym(RTLD_NEXT, "fopen64"));
    return real(path, mode);
}

extern "C" int fsync(int fd) {
    // Tested before pathOf so that an fsync outside a recording costs no readlink.
    if (recording.load(std::memory_order_relaxed) && !noting) note(pathOf(fd));
    static const Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace plimsy::testing {

FileCallRecorder::FileCallRecorder(const std::filesystem::path& folder) {
    std::lock_guard guard(recordLock);
    watched = {folder.string(), std::filesystem::weakly_canonical(folder).string()};
    windowThread = pthread_self();
    seen.clear();
    recording = true;
}

FileCallRecorder::~FileCallRecorder() {
    std::lock_guard guard(recordLock);
    recording = false;
    seen.clear();
}

std::vector<FileCallRecorder::Call> FileCallRecorder::calls() const {
    // The copy is made under the lock because other threads may still be appending.
    std::lock_guard guard(recordLock);
    return seen;
}

}  // namespace plimsy::testing
