// The static picture of the orbit map: ring circles, spokes, every dot (a face cut to a circle,
// or a disc filled per Type), selection rings, the count markers of full cells, the centre disc
// and the initials. Drawn again only when the layout, the selection, the faces' key or the zoom
// differ from the last drawing; hover, press and drag never reach it. The picture is kept with
// the page model, so coming back to a map that did not change shows it again without drawing.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QQuickItem>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/orbit/map/map_sprites.h"
#include "app/orbit/map/map_stage.h"

namespace plimsy {

class MapCanvas : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plimsy::MapStage* stage READ stage WRITE setStage NOTIFY stageChanged)
    /// The font of the count markers: the stage's, which sizes their circles.
    Q_PROPERTY(QFont countFont READ countFont NOTIFY stageChanged)
    /// How many times the picture was asked to be drawn again.
    Q_PROPERTY(int repaints READ repaints NOTIFY repainted)

public:
    // What the picture shows; two equal inputs draw the same picture.
    struct Inputs {
        const MapStage* stage = nullptr;
        int layoutRevision = -1;
        std::set<std::string> selection;
        std::size_t facesKey = 0;
        MacMapZoom zoom;
        QFont countFont;
        bool operator==(const Inputs&) const = default;
    };
    // What the canvases of one page model keep between drawings: the dots' sprites, and the rings
    // and spokes drawn once at the current zoom and size. It outlives the canvas, so coming back
    // to the map copies what the last visit made instead of cutting every face again.
    struct ComingBackdrop;
    // What a whole picture was drawn from, at its pixel size.
    struct PictureKey {
        MacOrbitMapLayout layout;
        std::set<std::string> selection;
        std::size_t facesKey = 0;
        MacMapZoom zoom;
        QFont countFont;
        QSize pixels;
        qreal pixelRatio = 1;
        bool operator==(const PictureKey&) const = default;
    };
    struct Cache {
        MapSprites sprites;
        QImage backdrop;
        std::vector<double> backdropKey;
        // Rings and spokes begun on the thread pool as a new layout or zoom arrived.
        std::shared_ptr<ComingBackdrop> coming;
        // How many backdrops were drawn while painting, rather than taken up ready.
        std::int64_t backdropsPainted = 0;
        // The last whole picture and what it shows.
        QImage picture;
        std::optional<PictureKey> pictureKey;
        // How many whole pictures were drawn.
        std::int64_t picturesDrawn = 0;
    };

    explicit MapCanvas(QQuickItem* parent = nullptr);

    MapStage* stage() const { return stage_; }
    void setStage(MapStage* stage);
    QFont countFont() const { return stage_ ? stage_->countFont() : QFont(); }
    int repaints() const { return repaints_; }
    const Cache& cache() const { return *cache_; }

    // Compares the stage's current inputs with the drawn ones; asks for a drawing when they differ.
    void refresh();

    // The whole picture onto a painter whose origin is the stage's top-left corner; `view` is the
    // stage's size: only what falls inside it is drawn.
    static void draw(QPainter& painter, const MacOrbitMapLayout& layout,
                     const std::set<std::string>& selection,
                     const std::unordered_map<std::string, QImage>& faces, const MacMapZoom& zoom,
                     const QFont& countFont, QSizeF view, Cache& cache);
    // Begins drawing the rings and spokes of the layout at the zoom, size and pixel ratio on the
    // thread pool, unless the cache holds them or has them on the way; the next `draw` at the
    // same inputs takes them up (and draws them itself if the pool has not begun them yet).
    static void prepareBackdrop(const MacOrbitMapLayout& layout, const MacMapZoom& zoom, QSizeF view,
                                qreal pixelRatio, Cache& cache);
    // Whether the cache holds a backdrop the pool has drawn and no drawing has taken up yet.
    static bool backdropReady(const Cache& cache);

protected:
    // The canvas covers the stage's area: its size is the stage's, handed on as the window
    // polishes its items before a frame, so the sizes the page passes through while it settles
    // are laid out once.
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;
    // Shows the kept picture, drawn first when it does not show the current inputs.
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

Q_SIGNALS:
    void stageChanged();
    void repainted();

private:
    QPointer<MapStage> stage_;
    Inputs drawn_;
    // The stage's page model's kept cache, or one of this canvas's own while there is no page.
    std::shared_ptr<Cache> cache_ = std::make_shared<Cache>();
    int repaints_ = 0;
    // The kept picture's drawing that this canvas's node shows, or -1.
    std::int64_t shownPicture_ = -1;
};

}  // namespace plimsy
