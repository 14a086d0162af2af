// A Qt Quick window's next frame, waited for on the shared deadline: by then everything queued
// before has run and the items are polished (laid out) and drawn.
#pragma once

#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>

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
