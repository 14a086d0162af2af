// Renders one page of the style gallery into a picture offscreen, as tall as its content: what
// the `style-gallery` developer program and the tests use.
#pragma once

#include <QImage>
#include <QString>

class QQmlEngine;

namespace plimsy::PlimsyStyle {

struct GalleryShot {
    QImage image;
    // Empty on success; otherwise why nothing was drawn, such as "unknown page: Tokens".
    QString error;
};

// `page` and `which` are raw texts matched exactly; `width` is in points. The engine must have
// the PlimsyStyle module on its import path. Needs a running QGuiApplication.
GalleryShot renderGalleryPage(QQmlEngine& engine, const QString& page, const QString& which, int width = 390);

}  // namespace plimsy::PlimsyStyle
