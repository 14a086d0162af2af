// The main window over a started app model on a scratch state folder, shown offscreen, with
// helpers to find its elements by identifier and to press keys.
#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

#include "app/PlimsyWindow/app_delegate.h"
#include "app/PlimsyWindow/main_window.h"
#include "app/PlimsyWindow/pane_state.h"
#include "app/PlimsyWindow/text_zoom.h"
#include "app/PlimsyWindow/window_context.h"
#include "app/tests/model_fixture.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy::testing {

struct WindowFixture {
    ModelFixture fixture;
    std::unique_ptr<MacModel> model;
    AppDelegate delegate;
    std::unique_ptr<TextZoom> zoom;
    std::unique_ptr<PaneState> panes;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<MainWindow> main;

    // `beforeStart` runs on the fixture before the model starts (the test's own set-up of the
    // stores, unwatched), `beforeOpen` on the started model before the window opens.
    explicit WindowFixture(QStringList arguments = {}, const std::function<void(MacModel&)>& beforeOpen = {},
                           const std::function<void(ModelFixture&)>& beforeStart = {}) {
        fixture.arguments += arguments;
        if (beforeStart) testsOwnIo([&] { beforeStart(fixture); });
        model = fixture.start();
        if (beforeOpen) beforeOpen(*model);
        zoom = std::make_unique<TextZoom>(fixture.env.settings);
        panes = std::make_unique<PaneState>(MacPaneStore::inStateDir(model->stateDir()));
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        main = std::make_unique<MainWindow>(MainWindow::Parts{model.get(), fixture.env.settings, &delegate,
                                                              zoom.get(), panes.get(), engine.get(),
                                                              fixture.composer});
        EXPECT_TRUE(main->open());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window(), waitDeadlineMs()));
        // The page and text-size commands reach the active window only.
        window()->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window(), waitDeadlineMs()));
    }
    ~WindowFixture() {
        main.reset();
        engine.reset();
    }

    QQuickWindow* window() const { return main->window(); }
    WindowContext* context() const { return main->context(); }
    // Searched through the item tree: items a Repeater makes have no QObject parent.
    QQuickItem* find(const QString& id) const { return findIn(window()->contentItem(), id); }
    static QQuickItem* findIn(QQuickItem* item, const QString& id) {
        if (item->objectName() == id) return item;
        for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
            if (auto* found = findIn(child, id)) return found;
        return nullptr;
    }
    // Found and drawn: visible all the way up.
    bool shows(const QString& id) const {
        auto* item = find(id);
        return item && item->isVisible() && item->width() > 0 && item->height() > 0;
    }
    void click(QQuickItem* item) const {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    }
    void ctrl(Qt::Key key) const {
        QTest::keyClick(window(), key, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
};

}  // namespace plimsy::testing
