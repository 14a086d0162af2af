// The window's script garbage is collected once the window rests, after a frame or after input,
// and never while frames or input keep coming.
#include <gtest/gtest.h>

#include <QJSValue>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/PlimsyWindow/script_garbage_at_rest.h"
#include "tools/testsupport/quick_host.h"
#include "tools/testsupport/quick_wait.h"

using namespace plimsy;
using namespace plimsy::testing;

namespace script_garbage_at_rest_test {

QuickScene smallEmptyScene() {
    QuickScene scene;
    scene.size = {200, 120};
    return scene;
}

struct RestingWindow {
    QuickHost host{smallEmptyScene()};
    QQuickWindow* window = &host.window();
    QObject owner;
    ScriptGarbageAtRest* collector;

    explicit RestingWindow(int restMs)
        : collector(new ScriptGarbageAtRest(window, &host.engine(), &owner, restMs)) {}

    // An object only the script engine holds, and that nothing in the scripts reaches any more.
    QPointer<QObject> garbage() {
        auto* made = new QObject;
        QQmlEngine::setObjectOwnership(made, QQmlEngine::JavaScriptOwnership);
        QJSValue held = host.engine().toScriptValue(made);
        return made;
    }

    void moveMouse(int step) {
        const QPointF at(10 + step % 50, 10);
        QMouseEvent event(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
};

// Turns the event loop for a while, doing `each` every 40 ms.
void keepDoing(std::chrono::milliseconds span, const std::function<void(int)>& each) {
    const auto until = std::chrono::steady_clock::now() + span;
    for (int step = 0; std::chrono::steady_clock::now() < until; ++step) {
        each(step);
        const auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(40);
        while (std::chrono::steady_clock::now() < next) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST(ScriptGarbageAtRest, TheGarbageGoesOnceTheWindowRestsAndNeverWhileFramesOrInputKeepComing) {
    struct Case {
        std::string what;
        std::function<void(RestingWindow&, int)> keepsComing;
    };
    const Case cases[] = {
        {"a frame drawn, then nothing", {}},
        {"a frame every 40 ms", [](RestingWindow& at, int) { at.window->update(); }},
        {"the mouse moved every 40 ms, nothing drawn",
         [](RestingWindow& at, int step) { at.moveMouse(step); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Long enough that no pause between two steps here comes near it, even on a loaded machine.
        const int restMs = each.keepsComing ? 700 : 100;
        RestingWindow at(restMs);
        const QPointer<QObject> garbage = at.garbage();
        at.window->update();
        if (each.keepsComing) {
            keepDoing(std::chrono::milliseconds(1200), [&](int step) { each.keepsComing(at, step); });
            EXPECT_TRUE(garbage) << "collected while the window was busy";
            EXPECT_EQ(at.collector->collections(), 0);
        }
        EXPECT_TRUE(waitUntil([&] { return garbage.isNull(); })) << "not collected at rest";
        EXPECT_EQ(at.collector->collections(), 1);
        // At rest it stays at one collection: nothing came since.
        const QPointer<QObject> later = at.garbage();
        keepDoing(std::chrono::milliseconds(restMs + 300), [](int) {});
        EXPECT_EQ(at.collector->collections(), 1) << "collected again with nothing drawn or taken";
        EXPECT_TRUE(later);
    }
}

}  // namespace script_garbage_at_rest_test
