#include "app/core/press_interval.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace plimsy {

bool withinDoubleClick(quint64 earlierMs, quint64 laterMs) {
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return laterMs >= earlierMs && laterMs - earlierMs < interval;
}

}  // namespace plimsy
