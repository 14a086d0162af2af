/*
 * Runs one single-shot timer that each frame and each input event starts over; when it runs out
 * undisturbed, the engine collects. The constructor does not start it, so the first frame or input
 * does.
 */
#include "app/PlimsyWindow/script_garbage_at_rest.h"

#include <QEvent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace plimsy {

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
    }
}

}  // namespace

ScriptGarbageAtRest::ScriptGarbageAtRest(QQuickWindow* window, QQmlEngine* engine, QObject* owner, int rest)
    : QObject(owner), engine_(engine) {
    rest_.setSingleShot(true);
    rest_.setInterval(rest);
    connect(&rest_, &QTimer::timeout, this, [this] {
        // The engine may be destroyed before this object; the QPointer is then null.
        if (!engine_) return;
        engine_->collectGarbage();
        ++collections_;
    });
    // Each frame the window is about to draw, on the window's thread whichever loop renders it.
    connect(window, &QQuickWindow::afterAnimating, &rest_, qOverload<>(&QTimer::start));
    window->installEventFilter(this);
}

bool ScriptGarbageAtRest::eventFilter(QObject* watched, QEvent* event) {
    // Starting a running timer begins its interval again: with a 300 ms rest, events at 0 and 200
    // ms lead to collection at about 500 ms.
    if (isInput(event->type())) rest_.start();
    return QObject::eventFilter(watched, event);
}

}  // namespace plimsy
