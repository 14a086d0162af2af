#include "app/orbit/grid/ring_stops_item.h"

#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "app/orbit/map/map_sprites.h"

namespace plimsy {

namespace {

// What the five stops look like, every measure in hundredths of a pixel.
struct StopsLook {
    int ring;
    QRgb tint;
    QRgb edge;
    long cellWidth;
    long dotSize;
    long edgeWidth;
    long pixelRatio;
    int height;  // device pixels

    auto operator<=>(const StopsLook&) const = default;
};

long hundredths(double value) {
    return std::lround(value * 100);
}

// The five dots in one picture, the whole row of cells wide: one node draws them, where a node
// per dot cost the software renderer as much again in its bookkeeping of what each covers.
QImage drawStops(const StopsLook& look) {
    const double ratio = look.pixelRatio / 100.0;
    const double cell = look.cellWidth / 100.0 * ratio;
    const double dot = look.dotSize / 100.0 * ratio;
    const double edgeWidth = look.edgeWidth / 100.0 * ratio;
    const int width = std::max(1, static_cast<int>(std::ceil(RingStopsItem::ringCount * cell)));
    QImage picture(width, std::max(1, look.height), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(ratio);
    MapSprites dots;
    // A Rectangle's border lies inside its size: the stroke's middle runs half its width in.
    const QImage& filled = dots.disc(QColor::fromRgba(look.tint), dot, ratio);
    const QImage& outlined = dots.ring(QColor::fromRgba(look.edge), dot - edgeWidth, edgeWidth, ratio);
    QPainter painter(&picture);
    painter.scale(1 / ratio, 1 / ratio);
    for (int stop = 0; stop < RingStopsItem::ringCount; ++stop) {
        const QImage& drawn = stop == look.ring ? filled : outlined;
        // Each dot's corner on a whole device pixel, so it is copied, never resampled.
        const QPointF middle((stop + 0.5) * cell, look.height / 2.0);
        painter.drawImage(QPointF(std::round(middle.x() - drawn.width() / 2.0),
                                  std::round(middle.y() - drawn.height() / 2.0)),
                          drawn);
    }
    return picture;
}

// The stops' textures, one per look and window, shared by every line the window shows: a GPU
// scene graph uploads each picture once, not on every rebind. The scene graph may render windows
// on threads of their own, so the textures are kept under a lock; a window's go when its scene
// graph does. A line's node holds its texture too, so starting a window's set over never pulls
// one from under a node that still draws it.
class StopsTextures {
public:
    static std::shared_ptr<QSGTexture> of(QQuickWindow* window, const StopsLook& look) {
        const QMutexLocker held(&lock());
        Looks& looks = windows()[window];
        if (watched().insert(window).second) {
            // Once per window: its scene graph may go and come back many times.
            QObject::connect(window, &QQuickWindow::sceneGraphInvalidated, [window] { forget(window); });
            QObject::connect(window, &QObject::destroyed, [window] {
                forget(window);
                const QMutexLocker held(&lock());
                watched().erase(window);
            });
        }
        if (auto made = looks.find(look); made != looks.end()) return made->second;
        // Far more than the Types' colours times the rings; a zoom through many sizes starts over.
        if (looks.size() >= kept) looks.clear();
        std::shared_ptr<QSGTexture> texture(window->createTextureFromImage(drawStops(look)));
        looks.emplace(look, texture);
        return texture;
    }

private:
    using Looks = std::map<StopsLook, std::shared_ptr<QSGTexture>>;
    static constexpr std::size_t kept = 512;

    static void forget(QQuickWindow* window) {
        Looks gone;
        {
            const QMutexLocker held(&lock());
            if (auto found = windows().find(window); found != windows().end()) {
                gone = std::move(found->second);
                windows().erase(found);
            }
        }
    }
    static QMutex& lock() {
        static QMutex made;
        return made;
    }
    static std::map<QQuickWindow*, Looks>& windows() {
        static std::map<QQuickWindow*, Looks> made;
        return made;
    }
    // The windows whose scene graph this set follows.
    static std::set<QQuickWindow*>& watched() {
        static std::set<QQuickWindow*> made;
        return made;
    }
};

// The stops' node: their picture, and the texture it draws while the look stays.
class StopsNode : public QSGNode {
public:
    QSGImageNode* picture = nullptr;
    std::shared_ptr<QSGTexture> texture;
    std::optional<StopsLook> look;
};

}  // namespace

RingStopsItem::RingStopsItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void RingStopsItem::setRing(int ring) {
    if (ring_ == ring) return;
    ring_ = ring;
    update();
    Q_EMIT ringChanged();
}

void RingStopsItem::setTint(const QColor& tint) {
    if (tint_ == tint) return;
    tint_ = tint;
    update();
    Q_EMIT tintChanged();
}

void RingStopsItem::setEdge(const QColor& edge) {
    if (edge_ == edge) return;
    edge_ = edge;
    update();
    Q_EMIT edgeChanged();
}

void RingStopsItem::setCellWidth(qreal width) {
    if (cellWidth_ == width) return;
    cellWidth_ = width;
    update();
    Q_EMIT cellWidthChanged();
}

void RingStopsItem::setDotSize(qreal size) {
    if (dotSize_ == size) return;
    dotSize_ = size;
    update();
    Q_EMIT dotSizeChanged();
}

void RingStopsItem::setEdgeWidth(qreal width) {
    if (edgeWidth_ == width) return;
    edgeWidth_ = width;
    update();
    Q_EMIT edgeWidthChanged();
}

QSGNode* RingStopsItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    QQuickWindow* shownIn = window();
    if (!shownIn || width() <= 0 || height() <= 0) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<StopsNode*>(old);
    if (!node) {
        node = new StopsNode;
        node->picture = shownIn->createImageNode();
        node->picture->setFiltering(QSGTexture::Nearest);
        node->picture->setOwnsTexture(false);
        node->appendChildNode(node->picture);
    }
    const qreal ratio = shownIn->effectiveDevicePixelRatio();
    const StopsLook look{ring_,
                         tint_.rgba(),
                         edge_.rgba(),
                         hundredths(cellWidth_),
                         hundredths(dotSize_),
                         hundredths(edgeWidth_),
                         hundredths(ratio),
                         static_cast<int>(std::ceil(height() * ratio))};
    if (node->look != look) {
        std::shared_ptr<QSGTexture> texture = StopsTextures::of(shownIn, look);
        node->picture->setTexture(texture.get());
        node->texture = std::move(texture);
        node->look = look;
        node->picture->setRect(QRectF(QPointF(0, 0), QSizeF(node->texture->textureSize()) / ratio));
    }
    return node;
}

}  // namespace plimsy
