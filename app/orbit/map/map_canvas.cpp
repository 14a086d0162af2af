/*
 * Turns a stage's layout, faces, selection and zoom into one picture and shows it as a textured
 * scene graph node. A stage change reaches `refresh`, which compares inputs, may start the rings
 * and spokes on the pool, and asks for a frame; `updatePaintNode` then calls `draw` unless the
 * cached picture already has the same key. The cache belongs to the page model and outlives a
 * canvas, while `drawn_` and `shownPicture_` describe what this canvas last asked for and
 * uploaded. The two sides of a pool backdrop meet in an atomic claim and a future.
 */
#include "app/orbit/map/map_canvas.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <map>

#include "app/core/worker_pool.h"
#include "app/orbit/layer_color.h"
#include "design-tokens/PlimsyStyle/token_colors.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"

namespace plimsy {

namespace {

QColor canvasColour(PlimsyStyle::Color::Token which) {
    return PlimsyStyle::Color::token(which);
}

// The ring circles and the spokes between the innermost and the outermost ring, in map points.
void drawBackdrop(QPainter& painter, const std::vector<double>& edges, double cx, double cy,
                  const QColor& rings, const QColor& spokes) {
    // Needs at least one edge, since `front` and `back` are read below; both callers' paths return
    // early on an empty layout. Widths are in the painter's units, so under a zoom of 2 these
    // one-point lines come out two points wide.
    const QPointF centre(cx, cy);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(rings, 1));
    for (double radius : edges) painter.drawEllipse(centre, radius, radius);
    QPainterPath path;
    const double from = edges.front();
    const double to = edges.back();
    for (double angle : MacOrbitMapLayout::spokes()) {
        path.moveTo(cx + from * std::cos(angle), cy + from * std::sin(angle));
        path.lineTo(cx + to * std::cos(angle), cy + to * std::sin(angle));
    }
    painter.setPen(QPen(spokes, 1));
    painter.drawPath(path);
}

// What the rings and spokes are drawn from: two equal keys draw the same backdrop.
struct BackdropInputs {
    std::vector<double> edges;
    double cx = 0;
    double cy = 0;
    MacMapZoom zoom;
    QSizeF view;
    qreal pixelRatio = 1;
    // Colours are read when the struct is built, so a pool thread draws with the values its
    // requester saw and looks up no tokens itself.
    QColor rings = canvasColour(PlimsyStyle::Color::Token::line2);
    QColor spokes = canvasColour(PlimsyStyle::Color::Token::line);

    // The edges followed by ten numbers. Vectors of different length differ, so a layout with
    // another ring count cannot match by accident. The colours are part of the key so that a
    // changed palette forces a new backdrop; a 32-bit colour fits a double exactly.
    std::vector<double> key() const {
        std::vector<double> key = edges;
        key.insert(key.end(), {cx, cy, zoom.scale, zoom.x, zoom.y, view.width(), view.height(), pixelRatio,
                               static_cast<double>(rings.rgba()), static_cast<double>(spokes.rgba())});
        return key;
    }
};

// The rings and spokes over a clear picture of the view's size; any thread.
QImage backdropOf(const BackdropInputs& in) {
    // Rounded up so a fractional size still covers the last pixel: 100.5 points at ratio 1.5 is
    // 150.75, giving 151 pixels.
    QImage image(static_cast<int>(std::ceil(in.view.width() * in.pixelRatio)),
                 static_cast<int>(std::ceil(in.view.height() * in.pixelRatio)),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so the painter works in view points and the zoom below needs
    // no pixel ratio of its own.
    image.setDevicePixelRatio(in.pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Translate first, then scale: a map point p lands at zoom.x + zoom.scale * p. `draw` applies
    // the same pair, which keeps dots and rings aligned.
    painter.translate(in.zoom.x, in.zoom.y);
    painter.scale(in.zoom.scale, in.zoom.scale);
    drawBackdrop(painter, in.edges, in.cx, in.cy, in.rings, in.spokes);
    return image;
}

// The map canvas's cache kept for one page model, as its child: it goes with the page model.
class KeptCanvasCache : public QObject {
public:
    explicit KeptCanvasCache(QObject* page) : QObject(page) {}
    const std::shared_ptr<MapCanvas::Cache> cache = std::make_shared<MapCanvas::Cache>();
};

// Finds the page's cache among its children or makes it on the first call. The page owns the new
// child, but the returned shared pointer keeps the cache itself alive for a canvas that still
// holds it after the page is gone.
std::shared_ptr<MapCanvas::Cache> keptCache(QObject* page) {
    for (QObject* child : page->children()) {
        if (auto* kept = dynamic_cast<KeptCanvasCache*>(child)) return kept->cache;
    }
    return (new KeptCanvasCache(page))->cache;
}

}  // namespace

// A backdrop handed to the thread pool. Whoever claims it first draws it: the pool's thread, or
// the painter when the pool has not begun it, so a painter never waits behind a queue.
struct MapCanvas::ComingBackdrop {
    std::vector<double> key;
    BackdropInputs inputs;
    std::atomic<bool> claimed = false;
    std::promise<QImage> promise;
    std::shared_future<QImage> image = promise.get_future().share();

    // Whether this caller drew it.
    bool drawIfUnclaimed() {
        // The exchange lets exactly one caller through, which matters because setting a promise
        // twice throws. The loser gets false and can wait on `image` for the winner's result.
        if (claimed.exchange(true)) return false;
        promise.set_value(backdropOf(inputs));
        return true;
    }
};

bool MapCanvas::backdropReady(const Cache& cache) {
    // A zero wait only polls, so this does not block. It turns false again once `draw` takes the
    // picture and drops `coming`.
    return cache.coming && cache.coming->image.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void MapCanvas::prepareBackdrop(const MacOrbitMapLayout& layout, const MacMapZoom& zoom, QSizeF view,
                                qreal pixelRatio, Cache& cache) {
    if (layout.edges.empty() || view.isEmpty()) return;
    BackdropInputs inputs{layout.edges, layout.cx, layout.cy, zoom, view, pixelRatio};
    // Built before `inputs` is moved into the job below.
    std::vector<double> key = inputs.key();
    if (key == cache.backdropKey && !cache.backdrop.isNull()) return;
    if (cache.coming && cache.coming->key == key) return;
    auto coming = std::make_shared<ComingBackdrop>();
    coming->key = std::move(key);
    coming->inputs = std::move(inputs);
    // Replaces a request for older inputs. The lambda holds its own reference, so a job that was
    // replaced stays alive until the pool has finished with it.
    cache.coming = coming;
    WorkerPool::shared().start([coming] { coming->drawIfUnclaimed(); });
}

MapCanvas::MapCanvas(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void MapCanvas::setStage(MapStage* stage) {
    if (stage_ == stage) return;
    // Without this the old stage would go on triggering refreshes here after the switch.
    if (stage_) disconnect(stage_, nullptr, this, nullptr);
    stage_ = stage;
    if (stage_) connect(stage_, &MapStage::canvasInputsChanged, this, &MapCanvas::refresh);
    Q_EMIT stageChanged();
    polish();
    refresh();
}

void MapCanvas::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A pure move changes neither the stage's area nor the pixels. A resize needs its own
    // `update`, because the size is not among the inputs that `refresh` compares.
    if (newGeometry.size() != oldGeometry.size()) {
        polish();
        update();
    }
}

void MapCanvas::updatePolish() {
    QQuickItem::updatePolish();
    if (stage_) stage_->setArea(width(), height());
}

void MapCanvas::refresh() {
    if (!stage_) return;
    if (stage_->page()) {
        std::shared_ptr<Cache> kept = keptCache(stage_->page());
        if (kept != cache_) {
            // Forgetting `drawn_` makes the comparison below fail, so a frame is requested.
            // `shownPicture_` must go too: it counts drawings of one cache, and picture 3 of the
            // old cache would otherwise pass for picture 3 of the new one.
            cache_ = std::move(kept);
            drawn_ = {};
            shownPicture_ = -1;
        }
    }
    const MacFaces::Faces& faces = stage_->faces();
    Inputs next{stage_,    stage_->layoutRevision(), stage_->selection(),
                faces.key, stage_->zoom(),           stage_->countFont()};
    if (next == drawn_) return;
    // The rings and spokes are drawn meanwhile on another thread, while the window gets the rest
    // of its frame ready.
    if (next.layoutRevision != drawn_.layoutRevision || !(next.zoom == drawn_.zoom)) {
        prepareBackdrop(stage_->layout(), next.zoom, size(),
                        window() ? window()->effectiveDevicePixelRatio() : 1.0, *cache_);
    }
    drawn_ = std::move(next);
    ++repaints_;
    update();
    Q_EMIT repainted();
}

QSGNode* MapCanvas::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (!stage_ || !window() || width() <= 0 || height() <= 0) {
        // Returning null does not free the old node, so it is deleted here; -1 makes a later node
        // upload its texture again.
        delete node;
        shownPicture_ = -1;
        return nullptr;
    }
    const qreal pixelRatio = window()->effectiveDevicePixelRatio();
    const QSize pixels(static_cast<int>(std::ceil(width() * pixelRatio)),
                       static_cast<int>(std::ceil(height() * pixelRatio)));
    // The stage's layout and faces as they are now: a change since the request asks for another.
    const MacFaces::Faces& faces = stage_->faces();
    // Layout and faces are read fresh, while selection, zoom and font come from the last
    // `refresh`. The key holds its own copy of the layout, so later changes in the stage cannot
    // alter what the cached picture is compared with.
    PictureKey key{stage_->layout(), drawn_.selection, faces.key, drawn_.zoom,
                   drawn_.countFont, pixels,           pixelRatio};
    Cache& cache = *cache_;
    if (!cache.pictureKey || !(*cache.pictureKey == key)) {
        // The pixel buffer is reused while the size stays the same, hence the clearing below.
        if (cache.picture.size() != pixels) {
            cache.picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        }
        cache.picture.setDevicePixelRatio(pixelRatio);
        cache.picture.fill(Qt::transparent);
        QPainter painter(&cache.picture);
        draw(painter, key.layout, key.selection, faces.images, key.zoom, key.countFont, size(), cache);
        // Painting must be finished before the image is turned into a texture.
        painter.end();
        cache.pictureKey = std::move(key);
        ++cache.picturesDrawn;
    }
    if (!node) {
        node = window()->createImageNode();
        // The node frees its previous texture when given a new one, and the last one when it is
        // deleted.
        node->setOwnsTexture(true);
        shownPicture_ = -1;
    }
    // A new canvas on a kept cache arrives here with -1 and uploads the existing picture without
    // drawing it.
    if (shownPicture_ != cache.picturesDrawn || !node->texture()) {
        node->setTexture(window()->createTextureFromImage(cache.picture));
        shownPicture_ = cache.picturesDrawn;
    }
    node->setRect(QRectF(0, 0, width(), height()));
    // The source is in texture pixels, the target above in item units; at ratio 2 a 300-point
    // width reads 600 pixels.
    node->setSourceRect(QRectF(QPointF(0, 0), QSizeF(pixels)));
    node->setFiltering(QSGTexture::Linear);
    return node;
}

void MapCanvas::draw(QPainter& painter, const MacOrbitMapLayout& layout,
                     const std::set<std::string>& selection,
                     const std::unordered_map<std::string, QImage>& faces, const MacMapZoom& zoom,
                     const QFont& countFont, QSizeF view, Cache& cache) {
    if (layout.edges.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform base = painter.worldTransform();
    const qreal pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;

    // Rings and spokes, drawn again only when the layout's rings, the zoom or the size change.
    const BackdropInputs backdrop{layout.edges, layout.cx, layout.cy, zoom, view, pixelRatio};
    // With no view size there is no picture to cache, so the rings are drawn straight onto the
    // painter and the culling below is switched off.
    if (view.isEmpty()) {
        painter.translate(zoom.x, zoom.y);
        painter.scale(zoom.scale, zoom.scale);
        drawBackdrop(painter, layout.edges, layout.cx, layout.cy, backdrop.rings, backdrop.spokes);
    } else {
        std::vector<double> key = backdrop.key();
        if (key != cache.backdropKey || cache.backdrop.isNull()) {
            if (cache.coming && cache.coming->key == key) {
                // Either this thread draws an unclaimed backdrop now, or the pool has claimed it
                // and `get` waits at most for that one drawing to end.
                if (cache.coming->drawIfUnclaimed()) ++cache.backdropsPainted;
                cache.backdrop = cache.coming->image.get();
            } else {
                cache.backdrop = backdropOf(backdrop);
                ++cache.backdropsPainted;
            }
            cache.coming.reset();
            cache.backdropKey = std::move(key);
        }
        // Drawn before the zoom is applied, since the backdrop already contains it.
        painter.drawImage(QPointF(0, 0), cache.backdrop);
        painter.translate(zoom.x, zoom.y);
        painter.scale(zoom.scale, zoom.scale);
    }
    const QTransform zoomed = painter.worldTransform();

    // Dots, each a sprite copied at whole device pixels: a face with its Type's ring, else a disc
    // in its Type's colour. Only dots inside the view are drawn.
    const MacMapPoint topLeft = zoom.toMap(0, 0);
    // The view's corners are taken back to map points, so dots are tested in their own coordinates
    // without being converted first.
    const MacMapPoint bottomRight = zoom.toMap(view.width(), view.height());
    const QRectF seen(QPointF(topLeft.x, topLeft.y), QPointF(bottomRight.x, bottomRight.y));
    // Map points to device pixels: at scale 2 and ratio 1.5 the factor is 3, so a dot of size 20
    // is 60 pixels across with a ring 4.2 wide.
    const double toDevice = zoom.scale * pixelRatio;
    const double ringWidth = 1.4 * toDevice;
    struct Selected {
        QPointF middle;
        double diameter;
    };
    std::vector<Selected> selected;
    std::map<double, std::vector<const MacMapDot*>> lettered;
    // Sprites are already at their final size, so they are placed without the zoom, which would
    // scale them a second time.
    painter.setWorldTransform(base);
    for (const MacMapDot& dot : layout.dots) {
        const QRectF box(dot.x - dot.size / 2, dot.y - dot.size / 2, dot.size, dot.size);
        if (!view.isEmpty() && !seen.intersects(box)) continue;
        const MacMapPoint centre = zoom.toScreen(dot.x, dot.y);
        const QPointF middle(centre.x * pixelRatio, centre.y * pixelRatio);
        const double diameter = dot.size * toDevice;
        const auto face = faces.find(dot.row);
        // The reference points into the sprite cache, where a later request may evict it, so it is
        // drawn before the next one is asked for.
        const QImage& sprite = face != faces.end()
                                   ? cache.sprites.face(dot.row, face->second, layerColor(dot.layer),
                                                        diameter, ringWidth, pixelRatio)
                                   : cache.sprites.disc(layerColor(dot.layer), diameter, pixelRatio);
        painter.drawImage(MapSprites::corner(middle, sprite), sprite);
        // Grouped by size so a font is set up once per size. The pointers refer to `layout.dots`,
        // which does not change during the drawing.
        if (face == faces.end() && layout.lettered(dot)) lettered[dot.size].push_back(&dot);
        if (selection.contains(dot.row)) selected.push_back({middle, diameter});
    }
    // Rings wait until the dots are done, so a neighbouring dot cannot cover one. Diameter and
    // width equal those of a face's own ring, which the selection ring therefore overlays.
    if (!selected.empty()) {
        const QColor ring = canvasColour(PlimsyStyle::Color::Token::text);
        for (const Selected& one : selected) {
            const QImage& sprite = cache.sprites.ring(ring, one.diameter, ringWidth, pixelRatio);
            painter.drawImage(MapSprites::corner(one.middle, sprite), sprite);
        }
    }
    // Back to map points: markers, centre disc and initials are drawn as shapes and text that
    // scale with the zoom.
    painter.setWorldTransform(zoomed);

    // Count markers of full cells, each circle sized by the layout to hold its count in the count
    // font; the count centred by its ink (digits stand on the baseline, with no descent to
    // balance them).
    painter.setFont(countFont);
    const QFontMetricsF countMeasures(countFont, painter.device());
    for (const MacMapOverflow& more : layout.overflow) {
        const QRectF box(more.x - more.size / 2, more.y - more.size / 2, more.size, more.size);
        if (!view.isEmpty() && !seen.intersects(box)) continue;
        painter.setBrush(canvasColour(PlimsyStyle::Color::Token::toast));
        painter.setPen(QPen(layerColor(more.layer), 1));
        painter.drawEllipse(box);
        painter.setPen(canvasColour(PlimsyStyle::Color::Token::text));
        const QString words = QString::fromStdString(MacOrbitMapCopy::overflow(more.hidden));
        // `drawText` takes the baseline's left end, so the ink's centre is subtracted. Ink
        // spanning x 1 to 13 and y -10 to 0 has its centre at (7, -5); for a marker at (100, 50)
        // the text starts at (93, 55) and its ink is centred on the marker.
        painter.drawText(QPointF(more.x, more.y) - countMeasures.tightBoundingRect(words).center(), words);
    }

    // The centre disc.
    const QPointF centre(layout.cx, layout.cy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(canvasColour(PlimsyStyle::Color::Token::gold));
    painter.drawEllipse(centre, layout.metrics.you, layout.metrics.you);

    // Initials, one font per dot size.
    painter.setPen(canvasColour(PlimsyStyle::Color::Token::onPrimary));
    for (const auto& [size, dots] : lettered) {
        QFont font = QGuiApplication::font();
        // A pixel size must be above zero, so tiny dots are held at 1.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(MacOrbitMapLayout::initialsSize(size)))));
        font.setWeight(QFont::ExtraBold);
        painter.setFont(font);
        for (const MacMapDot* dot : dots) {
            // The box is twice the dot's size and centred on it, leaving room for initials wider
            // than the dot: size 20 at (100, 50) gives a 40 by 40 box from (80, 30).
            painter.drawText(QRectF(dot->x - size, dot->y - size, 2 * size, 2 * size), Qt::AlignCenter,
                             QString::fromStdString(dot->initials));
        }
    }
    painter.restore();
}

}  // namespace plimsy
