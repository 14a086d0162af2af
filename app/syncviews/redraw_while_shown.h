// The Sync views redraw on a timer only while they show: the one rule of their `active`.
#pragma once

#include <QTimer>

namespace plimsy {

// Runs `redraw` while `shown`, stops it otherwise; false when it already was so, and the
// caller then tells no one.
inline bool redrawWhileShown(QTimer& redraw, bool shown) {
    if (shown == redraw.isActive()) return false;
    if (shown)
        redraw.start();
    else
        redraw.stop();
    return true;
}

}  // namespace plimsy
