/*
 * Turns a blocking call or a lock wait on the window's thread into a failure of the running test,
 * once watchWindowThread has set the reporter.
 */
#include "tools/testsupport/window_thread_watch.h"

#include <execinfo.h>
#include <gtest/gtest.h>

#include <string>

#include "people/base/window_thread.h"

// Present in the sanitizer builds: a stack with file and line.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace plimsy::testing {

namespace window_thread_watch {

void failTheTest(const char* what, const char* holderStack) {
    void* frames[48];
    const int count = ::backtrace(frames, 48);
    std::string stack;
    if (char** names = ::backtrace_symbols(frames, count)) {
        // Frame 0 is this function, so the list starts at 1; the names share one allocation, which
        // a single free releases.
        for (int i = 1; i < count; ++i) stack += std::string("    ") + names[i] + "\n";
        ::free(names);
    }
    // A weak symbol that nothing defines has a null address, so builds without a sanitizer skip
    // this.
    if (__sanitizer_print_stack_trace) {
        fprintf(stderr, "%s on the window's thread, at:\n", what);
        __sanitizer_print_stack_trace();
    }
    // Without a holder's stack the thread made the blocking call itself; with one, it waited on a
    // lock.
    if (!holderStack) {
        ADD_FAILURE() << what << " on the window's thread, which must never wait on it; the call's stack:\n"
                      << stack;
        return;
    }
    ADD_FAILURE() << "a wait on " << what
                  << " on the window's thread, while its holder does I/O; the waiter's stack:\n"
                  << stack << "the holder's stack:\n"
                  << holderStack;
}

}  // namespace window_thread_watch

void watchWindowThread() {
    plimsy::window_thread::setWatcher(&window_thread_watch::failTheTest);
}

}  // namespace plimsy::testing
