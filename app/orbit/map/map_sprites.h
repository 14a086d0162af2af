// The small pictures the map canvas copies instead of drawing each dot: a face cut to a circle
// with its Type's ring around it, a plain disc per colour and size, a selection ring per size.
// Each is made at the device-pixel size it shows, so drawing one is a plain copy of pixels;
// made once and kept while the zoom stays, since stroking or filling thousands of small
// antialiased circles every frame is what makes a full map slow.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace plimsy {

class MapSprites {
public:
    // A face, cut to a circle `diameter` device pixels across with a ring of `ringWidth` pixels in
    // `ring` around it; a person keeps the sprites of their last few sizes.
    const QImage& face(const std::string& id, const QImage& photo, QColor ring, double diameter,
                       double ringWidth, qreal pixelRatio);
    // A disc filled with `fill`, `diameter` device pixels across.
    const QImage& disc(QColor fill, double diameter, qreal pixelRatio);
    // A circle stroked with `pen`, `diameter` device pixels across and `width` pixels wide.
    const QImage& ring(QColor pen, double diameter, double width, qreal pixelRatio);

    // Where a sprite's top-left corner goes, in the painter's untransformed coordinates, for a dot
    // centred at `middle` device pixels: whole device pixels, so the copy is never resampled.
    static QPointF corner(QPointF middle, const QImage& sprite);

    // How many sprites were made so far: a drawing that makes none copied only kept ones.
    std::int64_t made() const { return made_; }

private:
    struct Cut {
        QImage image;
        QRgb ring = 0;
        int diameter = 0;  // eighths of a device pixel
        int ringWidth = 0;
        qreal pixelRatio = 1;
    };
    struct Cuts {
        qint64 from = 0;         // the decoded photo's cache key
        std::vector<Cut> sizes;  // newest last
    };
    // colour, diameter and width in eighths of a device pixel, pixel ratio in hundredths
    using ShapeKey = std::tuple<QRgb, int, int, int>;

    std::unordered_map<std::string, Cuts> faces_;
    std::map<ShapeKey, QImage> discs_;
    std::map<ShapeKey, QImage> rings_;
    std::int64_t made_ = 0;
};

}  // namespace plimsy
