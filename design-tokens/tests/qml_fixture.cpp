/*
 * Wraps a piece of QML in a Window, creates it with an engine of its own and waits until the
 * window is exposed, so that input and pictures work from then on. Lookups go through the object
 * tree first and the visual item tree second, and report a test failure when nothing matches.
 * Pointer helpers turn an item's own coordinates into window coordinates before sending events.
 * When loading fails, the window stays null and the failure is recorded, so tests check a lookup
 * before using the scene further.
 */
#include "design-tokens/tests/qml_fixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QTest>

#include "tools/testsupport/test_wait.h"

namespace plimsy::testing {

// The body is placed after the window's own properties, so it may declare an id, properties and
// child items at the top level of the Window.
QmlScene::QmlScene(const QByteArray& body, int width, int height) : engine_(std::make_unique<QQmlEngine>()) {
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QByteArray source =
        "import QtQuick\nimport QtQuick.Layouts\nimport PlimsyStyle\nWindow {\n  width: " +
        QByteArray::number(width) + "; height: " + QByteArray::number(height) +
        "\n  color: Color.bg\n  visible: true\n" + body + "\n}\n";
    // The component can go at the end of this constructor, but the created objects still need the
    // engine, which is why the engine is a member.
    QQmlComponent component(engine_.get());
    component.setData(source, QUrl(QStringLiteral("qrc:/test/Scene.qml")));
    QObject* object = component.create();
    if (!object) {
        ADD_FAILURE() << component.errorString().toStdString();
        return;
    }
    window_ = qobject_cast<QQuickWindow*>(object);
    if (!window_) {
        ADD_FAILURE() << "the scene is not a window";
        delete object;
        return;
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_, plimsy::testing::waitDeadlineMs()));
}

QmlScene::~QmlScene() {
    // The window is deleted here, before the members are destroyed, so its QML objects are gone by
    // the time their engine goes.
    delete window_;
}

QQuickItem* QmlScene::root() const {
    return window_ ? window_->contentItem() : nullptr;
}

QObject* QmlScene::findObject(const QString& objectName) const {
    QObject* found = window_ ? window_->findChild<QObject*>(objectName) : nullptr;
    // The second search starts from the content item, for objects that are not below the window in
    // the object tree.
    if (!found && window_) found = window_->contentItem()->findChild<QObject*>(objectName);
    if (!found) ADD_FAILURE() << "no object named " << objectName.toStdString();
    return found;
}

namespace qml_fixture {
// Items made by repeaters and loaders hang in the item tree, not always in the object tree.
QQuickItem* findInItemTree(QQuickItem* item, const QString& objectName) {
    // Goes depth first: a child is tested, then everything below it, before the next sibling.
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children) {
        if (child->objectName() == objectName) return child;
        if (QQuickItem* found = findInItemTree(child, objectName)) return found;
    }
    return nullptr;
}
}  // namespace qml_fixture
using namespace qml_fixture;

// The item itself is left out and each parent comes before its children. Tests that index into
// filtered results rely on this order.
QList<QQuickItem*> QmlScene::descendants(QQuickItem* item) {
    QList<QQuickItem*> all;
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children) {
        all.append(child);
        all.append(descendants(child));
    }
    return all;
}

QQuickItem* QmlScene::find(const QString& objectName) const {
    QQuickItem* found = nullptr;
    if (window_) {
        found = window_->contentItem()->findChild<QQuickItem*>(objectName);
        if (!found) found = findInItemTree(window_->contentItem(), objectName);
    }
    if (!found) ADD_FAILURE() << "no item named " << objectName.toStdString();
    return found;
}

void QmlScene::click(QQuickItem* item, QPointF at) const {
    QTest::mouseClick(window_, Qt::LeftButton, {}, item->mapToScene(at).toPoint());
}

void QmlScene::clickCentre(QQuickItem* item) const {
    click(item, QPointF(item->width() / 2, item->height() / 2));
}

void QmlScene::press(QQuickItem* item, QPointF at) const {
    QTest::mousePress(window_, Qt::LeftButton, {}, item->mapToScene(at).toPoint());
}

void QmlScene::release(QQuickItem* item, QPointF at) const {
    QTest::mouseRelease(window_, Qt::LeftButton, {}, item->mapToScene(at).toPoint());
}

void QmlScene::drag(QQuickItem* item, QPointF from, QPointF by) const {
    // The start is mapped once and later points are offsets from it, because the item may move
    // under the pointer during the drag.
    const QPoint start = item->mapToScene(from).toPoint();
    QTest::mousePress(window_, Qt::LeftButton, {}, start);
    constexpr int steps = 10;
    for (int step = 1; step <= steps; ++step) {
        // Sent as ten moves with a short delay so that handlers see a gradual drag: -100 across
        // goes in steps of -10. Fractions are cut towards zero, so 5 down starts as 0, and the
        // release lands on the full distance.
        QTest::mouseMove(window_, start + QPoint(int(by.x() * step / steps), int(by.y() * step / steps)), 5);
    }
    QTest::mouseRelease(window_, Qt::LeftButton, {}, start + by.toPoint(), 5);
}

QString QmlScene::grab(const QString& name) const {
    // Uses the same folder rule as the gallery test, so all pictures land together. A picture with
    // the same name is replaced.
    QString folder = qEnvironmentVariable("PLIMSY_TEST_OUTPUT");
    if (folder.isEmpty()) folder = QDir::tempPath() + QStringLiteral("/plimsy-design-tokens");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // Needs a scene that loaded, as the picture is taken from the window itself.
    const QImage picture = window_->grabWindow();
    EXPECT_FALSE(picture.isNull()) << name.toStdString();
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
    return path;
}

}  // namespace plimsy::testing
