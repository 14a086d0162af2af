#include "app/orbit/map/map_sprites.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace plimsy {

namespace {

// Sizes are kept in eighths of a pixel: finer than the eye sees, coarse enough to share sprites.
int eighths(double pixels) {
    return static_cast<int>(std::lround(std::max(0.0, pixels) * 8));
}

// A transparent square big enough for a circle `diameter` across and a stroke `stroke` wide;
// the circle's centre is the square's centre.
QImage transparentSquare(double diameter, double stroke, qreal pixelRatio) {
    const int margin = static_cast<int>(std::ceil(stroke / 2)) + 1;
    const int side = std::max(1, static_cast<int>(std::lround(diameter))) + 2 * margin;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

QRectF circleIn(const QImage& image, double diameter) {
    const double middle = image.width() / 2.0;
    return {middle - diameter / 2, middle - diameter / 2, diameter, diameter};
}

// Shapes of many sizes pile up while the user pinches through every scale; start over then.
constexpr std::size_t keptShapes = 512;
constexpr std::size_t keptFaceSizes = 4;

}  // namespace

QPointF MapSprites::corner(QPointF middle, const QImage& sprite) {
    const qreal ratio = sprite.devicePixelRatio();
    const double half = sprite.width() / 2.0;
    return {std::round(middle.x() - half) / ratio, std::round(middle.y() - half) / ratio};
}

const QImage& MapSprites::face(const std::string& id, const QImage& photo, QColor ring, double diameter,
                               double ringWidth, qreal pixelRatio) {
    Cuts& cuts = faces_[id];
    if (cuts.from != photo.cacheKey()) {
        cuts.from = photo.cacheKey();
        cuts.sizes.clear();
    }
    const Cut wanted{{}, ring.rgba(), eighths(diameter), eighths(ringWidth), pixelRatio};
    for (const Cut& made : cuts.sizes) {
        if (made.ring == wanted.ring && made.diameter == wanted.diameter &&
            made.ringWidth == wanted.ringWidth && made.pixelRatio == wanted.pixelRatio) {
            return made.image;
        }
    }
    if (cuts.sizes.size() >= keptFaceSizes) cuts.sizes.erase(cuts.sizes.begin());
    const double across = wanted.diameter / 8.0;
    const double width = wanted.ringWidth / 8.0;
    Cut made = wanted;
    made.image = transparentSquare(across, width, pixelRatio);
    {
        // The photo covers the circle, the disc keeps what lies inside it, the ring goes on top:
        // three copies, where cutting along a path and stroking each face took far longer.
        const int side = std::max(1, static_cast<int>(std::lround(across)));
        const QImage scaled =
            photo.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        QImage covered = scaled.copy((scaled.width() - side) / 2, (scaled.height() - side) / 2, side, side);
        covered.setDevicePixelRatio(pixelRatio);
        const QImage& inside = disc(Qt::black, across, pixelRatio);
        const QImage& around = this->ring(ring, across, width, pixelRatio);
        // Every image here has the same pixel ratio: corners in device pixels, drawn 1:1.
        const auto centred = [&](const QImage& part) {
            return QPointF((made.image.width() - part.width()) / 2 / pixelRatio,
                           (made.image.height() - part.height()) / 2 / pixelRatio);
        };
        QPainter painter(&made.image);
        painter.drawImage(centred(covered), covered);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(centred(inside), inside);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(centred(around), around);
    }
    cuts.sizes.push_back(std::move(made));
    ++made_;
    return cuts.sizes.back().image;
}

const QImage& MapSprites::disc(QColor fill, double diameter, qreal pixelRatio) {
    const ShapeKey key{fill.rgba(), eighths(diameter), 0, static_cast<int>(std::lround(pixelRatio * 100))};
    if (auto found = discs_.find(key); found != discs_.end()) return found->second;
    if (discs_.size() >= keptShapes) discs_.clear();
    const double across = std::get<1>(key) / 8.0;
    QImage image = transparentSquare(across, 0, pixelRatio);
    {
        QPainter painter(&image);
        painter.scale(1 / pixelRatio, 1 / pixelRatio);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(circleIn(image, across));
    }
    ++made_;
    return discs_.emplace(key, std::move(image)).first->second;
}

const QImage& MapSprites::ring(QColor pen, double diameter, double width, qreal pixelRatio) {
    const ShapeKey key{pen.rgba(), eighths(diameter), eighths(width),
                       static_cast<int>(std::lround(pixelRatio * 100))};
    if (auto found = rings_.find(key); found != rings_.end()) return found->second;
    if (rings_.size() >= keptShapes) rings_.clear();
    const double across = std::get<1>(key) / 8.0;
    const double stroke = std::get<2>(key) / 8.0;
    QImage image = transparentSquare(across, stroke, pixelRatio);
    {
        QPainter painter(&image);
        painter.scale(1 / pixelRatio, 1 / pixelRatio);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(pen, stroke));
        painter.drawEllipse(circleIn(image, across));
    }
    ++made_;
    return rings_.emplace(key, std::move(image)).first->second;
}

}  // namespace plimsy
