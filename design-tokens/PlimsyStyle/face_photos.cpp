/*
 * Keeps contact photos and serves them to QML as circles. setPhoto stores an image and raises the
 * revision, url puts that revision in the address, and the image provider reads the shared store
 * and crops. Singleton and provider hold the store jointly, so it lives as long as either, and its
 * mutex covers reads from another thread.
 */
#include "design-tokens/PlimsyStyle/face_photos.h"

#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>

namespace plimsy::PlimsyStyle {

namespace {
constexpr auto faceProviderName = "plimsyface";
}

void FacePhotoStore::set(const QString& id, const QImage& photo) {
    QMutexLocker lock(&mutex_);
    photos_.insert(id, photo);
}

void FacePhotoStore::remove(const QString& id) {
    QMutexLocker lock(&mutex_);
    photos_.remove(id);
}

bool FacePhotoStore::has(const QString& id) const {
    QMutexLocker lock(&mutex_);
    return photos_.contains(id);
}

QImage FacePhotoStore::photo(const QString& id) const {
    QMutexLocker lock(&mutex_);
    // An unknown id gives a null image, which circleCrop accepts.
    return photos_.value(id);
}

QImage circleCrop(const QImage& photo, int side) {
    QImage face(side, side, QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    // A missing photo yields a transparent square of the asked size, not a null image.
    if (photo.isNull() || side <= 0) return face;
    const QImage covered = photo.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    // The scaled photo overhangs on its longer side and is centred by a negative offset: 200x100
    // at side 80 becomes 160x80, drawn at x -40, y 0.
    painter.drawImage(QPointF((side - covered.width()) / 2.0, (side - covered.height()) / 2.0), covered);
    return face;
}

FacePhotoProvider::FacePhotoProvider(std::shared_ptr<FacePhotoStore> store)
    : QQuickImageProvider(QQuickImageProvider::Image), store_(std::move(store)) {}

QImage FacePhotoProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const QString encoded = id.section(QLatin1Char('?'), 0, 0);
    const QString photoId = QUrl::fromPercentEncoding(encoded.toUtf8());
    // The width alone sets the size; a request without one gets 80 pixels.
    const int side = requestedSize.width() > 0 ? requestedSize.width() : 80;
    QImage face = circleCrop(store_->photo(photoId), side);
    if (size) *size = face.size();
    return face;
}

FacePhotos::FacePhotos(std::shared_ptr<FacePhotoStore> store) : store_(std::move(store)) {}

FacePhotos* FacePhotos::create(QQmlEngine* engine, QJSEngine*) {
    auto store = std::make_shared<FacePhotoStore>();
    if (engine && !engine->imageProvider(QLatin1String(faceProviderName))) {
        // The engine takes ownership of the provider, so it is not deleted here.
        engine->addImageProvider(QLatin1String(faceProviderName), new FacePhotoProvider(store));
    }
    return new FacePhotos(std::move(store));
}

FacePhotos* FacePhotos::of(QQmlEngine* engine) {
    const int type = qmlTypeId("PlimsyStyle", 1, 0, "FacePhotos");
    return type < 0 ? nullptr : engine->singletonInstance<FacePhotos*>(type);
}

void FacePhotos::setPhoto(const QString& id, const QImage& photo) {
    store_->set(id, photo);
    // Store and revision change before the signal, so a face that reloads on it finds the new
    // photo under a new address.
    ++revision_;
    Q_EMIT photosChanged();
}

bool FacePhotos::has(const QString& id) const {
    return store_->has(id);
}

QUrl FacePhotos::url(const QString& id, int revision) const {
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(id));
    return QUrl(
        QStringLiteral("image://%1/%2?r=%3").arg(QLatin1String(faceProviderName), encoded).arg(revision));
}

}  // namespace plimsy::PlimsyStyle
