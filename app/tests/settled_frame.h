// What the layout sweeps look at: a frame of the window drawn once its layout has settled, and
// only the items that frame draws.
#pragma once

#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquickwindow_p.h>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>
#include <functional>

#include "tools/testsupport/quick_wait.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy::testing {

// Whether the item is drawn at all: shown, with a size, not transparent, and not culled. A list
// culls the rows it is still making in slices and those it let go but still holds, which keep
// the place they had: they are not drawn, though they count as visible.
inline bool drawnWithSize(QQuickItem* item) {
    return item->isVisible() && item->width() > 0 && item->height() > 0 && item->opacity() > 0 &&
           !QQuickItemPrivate::get(item)->culled;
}

// Whether the window's layout has settled: no item waits to be laid out, and the engine is
// making nothing in slices (a page made ahead, a list's rows beyond the view).
inline bool layoutSettled(QQuickWindow& window) {
    if (!QQuickWindowPrivate::get(&window)->itemsToPolish.isEmpty()) return false;
    QQmlEngine* engine = qmlEngine(&window);
    for (const QList<QQuickItem*> children = window.contentItem()->childItems(); auto* child : children)
        if (!engine) engine = qmlEngine(child);
    QQmlIncubationController* slicing = engine ? engine->incubationController() : nullptr;
    return !slicing || slicing->incubatingObjectCount() == 0;
}

// Runs `look` inside the window's frames, one after the other, until one is drawn after which
// the layout has settled (what was queued by then has run, and laid out nothing new): what
// `look` read last is then what the window shows once settled. A page whose data lands after it
// shows lays itself out again, and a check read in a frame before then reads a layout on its way.
// False when no settled frame came within the wait deadline (`look` read the last one drawn).
inline bool lookAtSettledFrame(QQuickWindow& window, const std::function<void()>& look) {
    const auto until = std::chrono::steady_clock::now() + waitDeadline();
    do {
        if (!lookAtNextFrame(window, look) || !waitForQueued()) return false;
        if (layoutSettled(window)) return true;
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

}  // namespace plimsy::testing
