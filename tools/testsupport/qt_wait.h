// Waits of the Qt tests, on the shared deadline (tools/testsupport/test_wait.h): the event loop
// turned until a condition holds, or until everything queued to it so far has run.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <functional>
#include <memory>

#include "tools/testsupport/test_wait.h"

namespace plimsy::testing {

// Turns the event loop (deleting what was left for deletion, as QTest::qWait does) until
// `condition` holds or the shared deadline passes; whether it held.
inline bool waitUntil(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + waitDeadline();
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

// Turns the event loop until everything posted to it before the call has run (queued signals,
// queued calls from workers that have already posted, zero-time timers started before it).
inline bool waitForQueued() {
    auto reached = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [reached] { *reached = true; }, Qt::QueuedConnection);
    return waitUntil([reached] { return *reached; });
}

}  // namespace plimsy::testing
