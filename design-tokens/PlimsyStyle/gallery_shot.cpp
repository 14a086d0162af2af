/*
 * Draws a gallery page in a real QQuickWindow and grabs the result. The texts and width are
 * checked before any QML is built, then the gallery is created and laid out once at the wanted
 * width, which lets its scroller work out the content height. The window is resized to that
 * height, given time to draw again and grabbed. Each failure returns an empty image with a reason.
 */
#include "design-tokens/PlimsyStyle/gallery_shot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <memory>

#include "design-tokens/gallery_pages.h"

namespace plimsy::PlimsyStyle {

namespace {

// The tallest picture drawn; a page longer than this is cut at the bottom.
constexpr int maxHeight = 8000;

// Runs the event loop by hand so that layout and drawing can happen. It returns early once the
// window is exposed and over a quarter of the time has passed: with 2000 that is just after 500
// ms, while a window that is never exposed takes the full 2000.
void settle(QQuickWindow& window, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (window.isExposed() && timer.elapsed() > milliseconds / 4) break;
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
}

}  // namespace

GalleryShot renderGalleryPage(QQmlEngine& engine, const QString& page, const QString& which, int width) {
    if (!galleryPageFromRaw(page.toStdString())) return {{}, QStringLiteral("unknown page: %1").arg(page)};
    if (!galleryWhichFromRaw(which.toStdString())) return {{}, QStringLiteral("unknown half: %1").arg(which)};
    if (width < 1) return {{}, QStringLiteral("the width must be positive")};

    QQmlComponent component(&engine);
    component.setData("import PlimsyStyle\nStyleGallery {}\n",
                      QUrl(QStringLiteral("qrc:/style-gallery/Shot.qml")));
    // A failed load gives a null object, which the cast below passes on as null, so one test
    // covers both that and a root that is no QQuickItem. The pointer keeps ownership throughout;
    // setParentItem sets only the visual parent.
    std::unique_ptr<QObject> object(component.createWithInitialProperties(
        {{QStringLiteral("page"), page}, {QStringLiteral("which"), which}}));
    auto* gallery = qobject_cast<QQuickItem*>(object.get());
    if (!gallery) return {{}, component.errorString()};

    QQuickWindow window;
    window.setColor(Qt::black);
    gallery->setParentItem(window.contentItem());
    // First pass: the height is provisional, but the width must be final, since wrapped text
    // decides how tall the content becomes.
    window.resize(width, static_cast<int>(gallery->implicitHeight()));
    gallery->setSize(window.size());
    window.show();
    settle(window, 2000);

    const QString identifier = QStringLiteral("styleKit.gallery.") + page;
    auto* scroller = gallery->findChild<QQuickItem*>(identifier);
    if (!scroller) return {{}, QStringLiteral("no item named %1").arg(identifier)};
    // Rounds up so that the last partial row is kept: 1234.2 gives 1235, 9500 is cut to 8000, and
    // 0 or a missing property gives 1.
    const int height = std::min(
        maxHeight, std::max(1, static_cast<int>(std::ceil(scroller->property("contentHeight").toReal()))));
    window.resize(width, height);
    // Nothing ties the item to the window's size, so it has to be resized by hand each time.
    gallery->setSize(window.size());
    settle(window, 400);

    QImage image = window.grabWindow();
    window.hide();
    // Detaches the gallery while the window still exists; the window is destroyed first, as it was
    // declared later.
    gallery->setParentItem(nullptr);
    if (image.isNull()) return {{}, QStringLiteral("the page drew nothing")};
    return {image, {}};
}

}  // namespace plimsy::PlimsyStyle
