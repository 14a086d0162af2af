/*
 * Paints one face from a snapshot, the photo and the initials, that refresh takes from the page's
 * row. News of the page, the row id or the face cache leads to refresh, which asks for a repaint
 * only when the snapshot differs. Size and tint are not part of it and call update themselves.
 * paint works from the snapshot without looking up the row.
 */
#include "app/orbit/map/face_paint.h"

#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

#include "app/orbit/map/mac_faces.h"
#include "design-tokens/PlimsyStyle/color_tokens.h"
#include "design-tokens/PlimsyStyle/face_photos.h"
#include "signals/orbit-map/mac_orbit_map_layout.h"

namespace plimsy {

FacePaint::FacePaint(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(size_, size_);
    // The cache gives a null image while a photo is still being decoded, so without this signal
    // the initials could stay after the photo is ready.
    connect(&MacFaces::shared(), &MacFaces::arrived, this, &FacePaint::refresh);
}

void FacePaint::setPage(MacOrbitModel* page) {
    if (page_ == page) return;
    if (page_) disconnect(page_, nullptr, this, nullptr);
    page_ = page;
    if (page_) {
        connect(page_, &MacOrbitModel::placingChanged, this, &FacePaint::refresh);
        // Has the cache prepare the photos of this page's rows, now and after each load.
        MacFaces::shared().follow(page_);
    }
    Q_EMIT pageChanged();
    refresh();
}

void FacePaint::setRow(const QString& row) {
    if (row_ == row) return;
    row_ = row;
    Q_EMIT rowChanged();
    refresh();
}

void FacePaint::setSize(qreal size) {
    if (qFuzzyCompare(size_, size)) return;
    size_ = size;
    setImplicitSize(size_, size_);
    Q_EMIT sizeChanged();
    update();
}

void FacePaint::setTint(const QColor& tint) {
    if (tint_ == tint) return;
    tint_ = tint;
    Q_EMIT tintChanged();
    update();
}

void FacePaint::refresh() {
    // The row pointer is used within this call only; what lasts is the image and the initials.
    const MacPersonRow* person =
        page_ && !row_.isEmpty() ? page_->placing().row(row_.toStdString()) : nullptr;
    QImage photo = person ? MacFaces::shared().image(*person) : QImage();
    const QString initials =
        person ? QString::fromStdString(MacOrbitMapLayout::initials(person->name)) : QString();
    // Comparing cache keys avoids comparing pixels, and two null images have equal keys.
    if (photo.cacheKey() == photo_.cacheKey() && initials == initials_) return;
    photo_ = std::move(photo);
    initials_ = initials;
    Q_EMIT shownChanged();
    update();
}

void FacePaint::paint(QPainter* painter) {
    // The largest centred square: an item of 60 by 40 gets side 40 at x 10, y 0.
    const qreal side = std::min(width(), height());
    if (side <= 0) return;
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    painter->setRenderHint(QPainter::Antialiasing);
    if (!photo_.isNull()) {
        const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        // Cuts at device pixels so the circle stays sharp: side 40 at a ratio of 1.5 gives 60.
        const int pixels = std::max(1, static_cast<int>(std::ceil(side * scale)));
        // The cut is made anew only for another pixel size or another photo; other repaints reuse
        // it.
        if (cut_.isNull() || cut_.width() != pixels || cutFrom_ != photo_.cacheKey()) {
            cut_ = PlimsyStyle::circleCrop(photo_, pixels);
            cutFrom_ = photo_.cacheKey();
        }
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(box, cut_);
        return;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(tint_);
    painter->drawEllipse(box);
    if (initials_.isEmpty()) return;
    QFont font = QGuiApplication::font();
    // QFont does not accept a pixel size below 1, which a tiny face could round to.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(MacOrbitMapLayout::initialsSize(side)))));
    font.setWeight(QFont::ExtraBold);
    painter->setFont(font);
    painter->setPen(PlimsyStyle::Color::token(PlimsyStyle::Color::Token::onPrimary));
    painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, initials_);
}

}  // namespace plimsy
