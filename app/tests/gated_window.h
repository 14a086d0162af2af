// A window made from QML text with a press gate on it, as the main window has one: for the tests
// of what the gate lets through, and of what waits on it.
#pragma once

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "app/PlimsyWindow/press_gate.h"

namespace plimsy::testing {

struct GatedWindow {
    // What the window is waited for before the gate goes on: shown, or also given the keyboard
    // (for keys the X server sends it).
    enum class Wait { exposed, active };

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QObject owner;
    PressGate* gate = nullptr;

    explicit GatedWindow(const char* qml, Wait wait = Wait::exposed) {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(qml, QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        EXPECT_TRUE(window) << component.errorString().toStdString();
        if (!window) return;
        if (wait == Wait::active) {
            window->requestActivate();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        } else {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
        gate = new PressGate(window.get(), &owner);
    }
    ~GatedWindow() { delete gate; }
    GatedWindow(const GatedWindow&) = delete;
    GatedWindow& operator=(const GatedWindow&) = delete;

    QQuickItem* item(const char* name) const { return window->findChild<QQuickItem*>(name); }
};

}  // namespace plimsy::testing
