// A piece of QML in an offscreen window of its own, for the view tests: the modules it needs
// imported, `body` placed in a host item that carries the properties handed in (`host.model`,
// `host.extra`, ...) at a text scale; with helpers to find elements by identifier (popups
// included), click them, press keys and write a picture of the window. After each click or key
// the host settles: it runs the scene's settle step and waits for the window's next drawn frame.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "tools/testsupport/quick_wait.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace plimsy::testing {

struct QuickScene {
    // QML modules imported after QtQuick and PlimsyStyle, e.g. "PlimsyDailyViews".
    QStringList modules{};
    // QML placed inside the host item (id `host`).
    QString body{};
    // The host item's properties by name: objects become `QtObject` properties, anything else `var`.
    QVariantMap properties{};
    QSize size{860, 1000};
    double scale = 1.0;
    // What runs first each time the host settles (a page model's worker waited on, say).
    std::function<void()> settle{};
    // Whether `find`, `shows`, `text` and `click` pass over hidden items (a closed popup, a
    // hidden copy) to the first visible one, or take the first item with the identifier.
    bool visibleOnly = false;
    // Called with the window once the scene is in it, before it is shown (to watch its frames).
    std::function<void(QQuickWindow&)> beforeShow{};
};

class QuickHost {
public:
    explicit QuickHost(QuickScene scene) : scene_(std::move(scene)) {
        engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QString source = QStringLiteral("import QtQuick\nimport PlimsyStyle\n");
        for (const QString& module : scene_.modules) source += QStringLiteral("import %1\n").arg(module);
        source += QStringLiteral("Item { id: host; property real scale: 1\n  Plimsy.textScale: scale\n");
        for (auto it = scene_.properties.cbegin(); it != scene_.properties.cend(); ++it) {
            const bool object = it.value().metaType().flags().testFlag(QMetaType::PointerToQObject);
            source += QStringLiteral("  property %1 %2\n").arg(object ? "QtObject" : "var", it.key());
        }
        source += scene_.body + QStringLiteral("\n}\n");

        QQmlComponent component(&engine_);
        component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/quick-host/Host.qml")));
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        QVariantMap initial = scene_.properties;
        initial.insert(QStringLiteral("scale"), scene_.scale);
        root_.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(initial)));
        EXPECT_TRUE(root_) << component.errorString().toStdString();
        window_.resize(scene_.size);
        if (root_) {
            root_->setParentItem(window_.contentItem());
            root_->setSize(window_.size());
        }
        if (scene_.beforeShow) scene_.beforeShow(window_);
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_, waitDeadlineMs()));
        settle();
    }
    ~QuickHost() { root_.reset(); }
    QuickHost(const QuickHost&) = delete;
    QuickHost& operator=(const QuickHost&) = delete;

    QQuickWindow& window() { return window_; }
    QQmlEngine& engine() { return engine_; }
    QQuickItem* root() const { return root_.get(); }

    // The item with the identifier anywhere in the window, popups included: the first one, or the
    // first visible one when the scene asks so.
    QQuickItem* find(const QString& id) const {
        return scene_.visibleOnly ? findVisibleIn(window_.contentItem(), id)
                                  : findIn(window_.contentItem(), id);
    }
    static QQuickItem* findIn(QQuickItem* item, const QString& id) {
        if (!item) return nullptr;
        if (item->objectName() == id) return item;
        for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
            if (auto* found = findIn(child, id)) return found;
        return nullptr;
    }
    static QQuickItem* findVisibleIn(QQuickItem* item, const QString& id) {
        if (!item) return nullptr;
        if (item->objectName() == id && item->isVisible()) return item;
        for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
            if (auto* found = findVisibleIn(child, id)) return found;
        return nullptr;
    }
    // Found among the item's descendants, never the item itself.
    static QQuickItem* findBelow(QQuickItem* item, const QString& id) {
        if (!item) return nullptr;
        for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
            if (auto* found = findIn(child, id)) return found;
        return nullptr;
    }
    // Every item carrying the identifier, in tree order.
    QList<QQuickItem*> findAll(const QString& id) const {
        QList<QQuickItem*> found;
        collect(window_.contentItem(), id, found);
        return found;
    }
    // Every item with the identifier under visible parents, from the top of the window down.
    std::vector<QQuickItem*> allVisible(const QString& id) const {
        std::vector<QQuickItem*> found;
        collectVisible(window_.contentItem(), id, found);
        std::stable_sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return found;
    }
    // Found and drawn: visible all the way up, with a size.
    bool shows(const QString& id) const {
        auto* item = find(id);
        return item && item->isVisible() && item->width() > 0 && item->height() > 0;
    }
    QString text(const QString& id) const {
        auto* item = find(id);
        EXPECT_NE(item, nullptr) << id.toStdString();
        return item ? item->property("text").toString() : QString();
    }
    static QPoint centre(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void click(const QString& id, Qt::KeyboardModifiers modifiers = {}) {
        clickItem(find(id), modifiers, id);
    }
    void clickItem(QQuickItem* target, Qt::KeyboardModifiers modifiers = {}, const QString& id = {}) {
        ASSERT_TRUE(target && target->isVisible()) << id.toStdString();
        QTest::mouseClick(&window_, Qt::LeftButton, modifiers, centre(target));
        settle();
    }
    void doubleClickItem(QQuickItem* target) {
        ASSERT_TRUE(target && target->isVisible());
        QTest::mouseDClick(&window_, Qt::LeftButton, {}, centre(target));
        settle();
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&window_, static_cast<Qt::Key>(key), modifiers);
        settle();
    }
    void type(const QString& text) {
        for (QChar c : text) QTest::keyClick(&window_, c.toLatin1());
        settle();
    }
    // Runs the scene's settle step, then waits for the window's next drawn frame (everything queued
    // before it has run by then, and the items are laid out).
    void settle() {
        if (scene_.settle) scene_.settle();
        EXPECT_TRUE(waitForFrame(window_)) << "the window drew no frame";
    }
    // Older callers name a time; the host settles all the same.
    void turn(int /*ignored*/ = 0) { settle(); }
    // Written to PLIMSY_SHOTS_DIR, when it is set.
    void shoot(const QString& name) {
        const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        settle();
        EXPECT_TRUE(window_.grabWindow().save(dir + "/" + name + ".png"));
    }

private:
    static void collect(QQuickItem* item, const QString& id, QList<QQuickItem*>& found) {
        if (item->objectName() == id) found << item;
        for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
            collect(child, id, found);
    }
    static void collectVisible(QQuickItem* item, const QString& id, std::vector<QQuickItem*>& found) {
        if (!item->isVisible()) return;
        if (item->objectName() == id) found.push_back(item);
        for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
            collectVisible(child, id, found);
    }

    QuickScene scene_;
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
};

}  // namespace plimsy::testing
