// The Qt test programs' application. Its thread is the window's for the program's whole life, and
// a blocking call made on it fails the test (window_thread_watch.h): what the application does as
// the loop turns (a key, a click, a timer, a queued call, the bindings they set off) and what a
// test body calls directly on that thread are watched alike. A test body that sets up or reads a
// store on that thread on purpose says so for that step with `window_thread::Allowed`. A QML
// warning about the application's own files, or a binding loop, fails the test running
// (qml_warnings_fail_the_test.h).
#pragma once

#include <QApplication>
#include <QThreadPool>

#include "people/base/window_thread.h"
#include "tools/testsupport/qml_warnings_fail_the_test.h"
#include "tools/testsupport/test_wait.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy::testing {

class WatchedApplication : public QApplication {
public:
    WatchedApplication(int& argc, char** argv) : QApplication(argc, argv) {
        watchWindowThread();
        window_thread::mark();
    }
    // Qt's pool's threads end here, before the process's exit handlers run: one that ended during
    // them, after OpenSSL's own exit handler freed its state, crashed freeing the thread's share of
    // it (and the sanitizer's report of the crash then hung the program). The application's shared
    // pool ends its own as the application object goes (app/core/worker_pool.h).
    ~WatchedApplication() override {
        QThreadPool::globalInstance()->waitForDone(waitDeadlineMs());
        window_thread::unmark();
    }

private:
    QmlWarningsFailTheTest qmlWarnings_;
};

}  // namespace plimsy::testing
