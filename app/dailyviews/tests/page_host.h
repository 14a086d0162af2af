// One daily page in an offscreen window of its own, over its model, at a text scale; with
// helpers to find its elements by identifier, click them and write a picture of the page.
#pragma once

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/tests/app_test_support.h"

namespace plimsy::testing {

class DailyPageHost {
public:
    // `page` names the module's page type; `extra` adds QML inside it (the LinkedIn page's faces);
    // `module` is the QML module that holds the page.
    DailyPageHost(QObject* model, const QString& page, double scale = 1.0, const QString& extra = {},
                  const QString& module = QStringLiteral("PlimsyDailyViews")) {
        engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine_);
        component.setData(QStringLiteral("import QtQuick\nimport PlimsyStyle\nimport %3\n"
                                         "Item { id: host; required property QtObject model; property real scale: 1\n"
                                         "  Plimsy.textScale: scale\n"
                                         "  %1 { anchors.fill: parent; page: host.model\n%2 } }")
                              .arg(page, extra, module)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/dailyviews-test/Host.qml")));
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        root_.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"model", QVariant::fromValue(model)}, {"scale", scale}})));
        EXPECT_TRUE(root_) << component.errorString().toStdString();
        window_.resize(860, 1000);
        if (root_) {
            root_->setParentItem(window_.contentItem());
            root_->setSize(window_.size());
        }
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
        turn(30);
    }
    ~DailyPageHost() { root_.reset(); }

    QQuickWindow& window() { return window_; }
    QQuickItem* root() const { return root_.get(); }

    QQuickItem* find(const QString& id) const { return root_ ? findIn(root_.get(), id) : nullptr; }
    static QQuickItem* findIn(QQuickItem* item, const QString& id) {
        if (item->objectName() == id) return item;
        for (auto* child : item->childItems())
            if (auto* found = findIn(child, id)) return found;
        return nullptr;
    }
    // Found among the item's descendants, never the item itself.
    static QQuickItem* findBelow(QQuickItem* item, const QString& id) {
        if (!item) return nullptr;
        for (auto* child : item->childItems())
            if (auto* found = findIn(child, id)) return found;
        return nullptr;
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
    void click(const QString& id, Qt::KeyboardModifiers modifiers = {}) { clickItem(find(id), modifiers, id); }
    void clickItem(QQuickItem* target, Qt::KeyboardModifiers modifiers = {}, const QString& id = {}) {
        ASSERT_TRUE(target && target->isVisible()) << id.toStdString();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&window_, Qt::LeftButton, modifiers, centre.toPoint());
        turn(20);
    }
    // Written to PLIMSY_SHOTS_DIR, when it is set.
    void shoot(const QString& name) {
        const QString dir = qEnvironmentVariable("PLIMSY_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        turn(50);
        EXPECT_TRUE(window_.grabWindow().save(dir + "/" + name + ".png"));
    }

private:
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
};

}  // namespace plimsy::testing
