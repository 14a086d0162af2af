// A Qt Quick window's next frame, waited for on the shared deadline: by then everything queued
// before has run and the items are polished (laid out) and drawn.
#pragma once

#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QThread>

#include <functional>
#include <memory>

#include "tools/testsupport/qt_wait.h"

namespace plimsy::testing {

// Runs what is queued, then asks the window for a frame and turns the event loop until it is
// drawn; whether it was. A window that is not exposed draws nothing: then only the queue runs.
inline bool waitForFrame(QQuickWindow& window) {
    if (!waitForQueued()) return false;
    if (!window.isExposed()) return true;
    auto drawn = std::make_shared<bool>(false);
    const auto connection = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [drawn] { *drawn = true; }, Qt::DirectConnection);
    window.update();
    const bool held = waitUntil([drawn] { return *drawn; });
    QObject::disconnect(connection);
    return held;
}

// Runs `look` on the window's next frame as it is drawn, and turns the event loop until it has;
// whether it ran. What `look` reads is what that frame shows, laid out: after waitForFrame the
// loop may already have run what landed after the frame (a page's data), whose items the
// layouts have not yet followed until the next frame. A window that is not exposed draws
// nothing: then `look` runs once the queue has.
inline bool lookAtNextFrame(QQuickWindow& window, const std::function<void()>& look) {
    if (!waitForQueued()) return false;
    if (!window.isExposed()) {
        look();
        return true;
    }
    auto looked = std::make_shared<bool>(false);
    auto afterwards = std::make_shared<bool>(false);
    const auto connection = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&window, &look, looked, afterwards] {
            if (*looked || *afterwards) return;
            // Drawn on a thread of its own: the items are read on theirs, once it is done.
            if (QThread::currentThread() != window.thread()) {
                *afterwards = true;
                return;
            }
            look();
            *looked = true;
        },
        Qt::DirectConnection);
    window.update();
    const bool drawn = waitUntil([looked, afterwards] { return *looked || *afterwards; });
    QObject::disconnect(connection);
    if (drawn && !*looked) look();
    return drawn;
}

// The same for every Qt Quick window shown now, one after the other: what a test that drives a
// model under several windows waits for after each step.
inline bool waitForFrames() {
    QList<QPointer<QQuickWindow>> windows;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window)) windows.append(quick);
    bool drawn = waitForQueued();
    for (const auto& window : windows)
        if (window) drawn = waitForFrame(*window) && drawn;
    return drawn;
}

}  // namespace plimsy::testing
