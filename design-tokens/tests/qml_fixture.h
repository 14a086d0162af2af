// Loads a piece of QML that imports PlimsyStyle into a shown offscreen window, finds items by
// identifier, presses them and saves pictures.
#pragma once

#include <QByteArray>
#include <QPointF>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <memory>

namespace plimsy::testing {

class QmlScene {
public:
    // `body` is the content of a window of the given size; it fails the test when it does not load.
    explicit QmlScene(const QByteArray& body, int width = 400, int height = 400);
    ~QmlScene();

    QQuickWindow* window() const { return window_; }
    QQuickItem* root() const;
    // The item with this objectName; fails the test (and gives null) when there is none.
    QQuickItem* find(const QString& objectName) const;
    QObject* findObject(const QString& objectName) const;

    // Pointer actions at a point in an item's own coordinates.
    void click(QQuickItem* item, QPointF at) const;
    void clickCentre(QQuickItem* item) const;
    void press(QQuickItem* item, QPointF at) const;
    void release(QQuickItem* item, QPointF at) const;
    void drag(QQuickItem* item, QPointF from, QPointF by) const;

    // Saves the window's picture as <PLIMSY_TEST_OUTPUT or the temporary folder>/<name>.png and
    // returns the path; fails the test when the picture is empty.
    QString grab(const QString& name) const;

private:
    std::unique_ptr<QQmlEngine> engine_;
    QQuickWindow* window_ = nullptr;
};

}  // namespace plimsy::testing
