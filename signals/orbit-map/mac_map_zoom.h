// The orbit map's scale and pan: a map point (mx, my) is drawn at the screen point
// (mx·scale + x, my·scale + y). The offsets are in screen points and never positive, and the
// scaled map always covers the whole view.
#pragma once

namespace plimsy {

struct MacMapPoint {
    double x = 0;
    double y = 0;
    bool operator==(const MacMapPoint&) const = default;
};

struct MacMapZoom {
    double scale = 1;
    double x = 0;
    double y = 0;

    static constexpr double most = 4.0;   // the largest scale; the smallest is 1
    static constexpr double step = 1.25;  // one zoom-in step (one zoom-out step is 0.8)

    // The whole map.
    static MacMapZoom fit() { return {}; }

    bool isFit() const;
    MacMapPoint toMap(double px, double py) const;
    MacMapPoint toScreen(double mx, double my) const;
    // Scaled by the factor (kept within 1 and `most`) about the anchor screen point, which keeps
    // the map point under it; the offsets clamped for a view of the given size.
    MacMapZoom zoomed(double factor, double ax, double ay, double viewWidth, double viewHeight) const;
    // Moved by (dx, dy) screen points at the same scale, clamped the same way.
    MacMapZoom panned(double dx, double dy, double viewWidth, double viewHeight) const;

    bool operator==(const MacMapZoom&) const = default;
};

}  // namespace plimsy
