// The Qt test programs' application. Its thread is the window's while it delivers an event, and a
// blocking call made then fails the test (window_thread_watch.h): what the application does as
// the loop turns (a key, a click, a timer, a queued call, the bindings they set off) is watched,
// while the test's own body, which sets up and reads stores on that thread as it likes, is not.
#pragma once

#include <QApplication>
#include <QThread>

#include "people/base/window_thread.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy::testing {

class WatchedApplication : public QApplication {
public:
    WatchedApplication(int& argc, char** argv) : QApplication(argc, argv) { watchWindowThread(); }

    bool notify(QObject* receiver, QEvent* event) override {
        if (QThread::currentThread() != thread() || window_thread::isMarked())
            return QApplication::notify(receiver, event);
        window_thread::mark();
        struct Unmark {
            ~Unmark() { window_thread::unmark(); }
        } unmark;
        return QApplication::notify(receiver, event);
    }
};

}  // namespace plimsy::testing
