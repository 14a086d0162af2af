// Contact photos for faces, by id: the application hands photos in from C++ and QML faces show
// them through an image provider that this singleton registers with its engine, cropped to fill a
// circle at the size asked for.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>
#include <memory>

class QQmlEngine;
class QJSEngine;

namespace plimsy::PlimsyStyle {

// The photos of one engine; shared with its image provider, which may read from another thread.
class FacePhotoStore {
public:
    void set(const QString& id, const QImage& photo);
    void remove(const QString& id);
    bool has(const QString& id) const;
    QImage photo(const QString& id) const;

private:
    mutable QMutex mutex_;
    QHash<QString, QImage> photos_;  // guarded by mutex_
};

// The photo filling a circle of `side` pixels: scaled to cover, centred, cropped, outside the
// circle transparent.
QImage circleCrop(const QImage& photo, int side);

class FacePhotoProvider : public QQuickImageProvider {
public:
    explicit FacePhotoProvider(std::shared_ptr<FacePhotoStore> store);
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    std::shared_ptr<FacePhotoStore> store_;
};

class FacePhotos : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// Grows with every change of a photo, so faces reload theirs.
    Q_PROPERTY(int revision READ revision NOTIFY photosChanged)

public:
    static FacePhotos* create(QQmlEngine* engine, QJSEngine* scriptEngine);
    // The singleton of an engine that imports PlimsyStyle (made on first use).
    static FacePhotos* of(QQmlEngine* engine);

    void setPhoto(const QString& id, const QImage& photo);

    Q_INVOKABLE bool has(const QString& id) const;
    // The image address of a photo; pass `revision` so the address changes with the photo.
    Q_INVOKABLE QUrl url(const QString& id, int revision) const;
    int revision() const { return revision_; }

Q_SIGNALS:
    void photosChanged();

private:
    explicit FacePhotos(std::shared_ptr<FacePhotoStore> store);

    std::shared_ptr<FacePhotoStore> store_;
    int revision_ = 0;
};

}  // namespace plimsy::PlimsyStyle
