// A piece of the first-run views in an offscreen window of its own: `body` is QML placed in a
// host item whose `model` is the object handed in, at a text scale; with helpers to find elements
// by identifier, click them and write a picture.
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

class FirstRunHost {
public:
    FirstRunHost(QObject* model, const QString& body, QSize size = {860, 700}, double scale = 1.0,
                 const QVariantMap& extra = {}) {
        engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine_);
        component.setData(
            QStringLiteral(
                "import QtQuick\nimport PlimsyStyle\nimport PlimsyFirstRunViews\nimport PlimsyWindow\n"
                "Item { id: host; required property QtObject model; property real scale: 1\n"
                "  property var extra: ({})\n"
                "  Plimsy.textScale: scale\n  Rectangle { anchors.fill: parent; color: Color.bg }\n%1 }")
                .arg(body)
                .toUtf8(),
            QUrl(QStringLiteral("qrc:/firstrunviews-test/Host.qml")));
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        root_.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"model", QVariant::fromValue(model)}, {"scale", scale}, {"extra", extra}})));
        EXPECT_TRUE(root_) << component.errorString().toStdString();
        window_.resize(size);
        if (root_) {
            root_->setParentItem(window_.contentItem());
            root_->setSize(window_.size());
        }
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
        turn(30);
    }
    ~FirstRunHost() { root_.reset(); }

    QQuickWindow& window() { return window_; }
    QQuickItem* root() const { return root_.get(); }

    QQuickItem* find(const QString& id) const { return root_ ? findIn(root_.get(), id) : nullptr; }
    static QQuickItem* findIn(QQuickItem* item, const QString& id) {
        if (item->objectName() == id) return item;
        for (auto* child : item->childItems())
            if (auto* found = findIn(child, id)) return found;
        return nullptr;
    }
    // Every item carrying the identifier, in tree order.
    QList<QQuickItem*> findAll(const QString& id) const {
        QList<QQuickItem*> found;
        if (root_) collect(root_.get(), id, found);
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
    void click(const QString& id) { clickItem(find(id), id); }
    void clickItem(QQuickItem* target, const QString& id = {}) {
        ASSERT_TRUE(target && target->isVisible()) << id.toStdString();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&window_, Qt::LeftButton, {}, centre.toPoint());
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
    static void collect(QQuickItem* item, const QString& id, QList<QQuickItem*>& found) {
        if (item->objectName() == id) found << item;
        for (auto* child : item->childItems()) collect(child, id, found);
    }

    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
};

}  // namespace plimsy::testing
