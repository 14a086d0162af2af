/*
 * Times presses by a replaceable clock and compares two readings with the desktop's double-click
 * interval.
 */
#include "app/core/press_interval.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>

#include <utility>

namespace plimsy {

namespace {

std::function<quint64()>& testClock() {
    static std::function<quint64()> clock;
    return clock;
}

}  // namespace

quint64 pressClockMs() {
    if (const auto& clock = testClock()) return clock();
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return static_cast<quint64>(started.elapsed());
}

std::function<quint64()> setPressClockForTests(std::function<quint64()> clock) {
    return std::exchange(testClock(), std::move(clock));
}

bool withinDoubleClick(quint64 earlierMs, quint64 laterMs) {
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // The order is tested first because the unsigned difference would wrap. With an interval of
    // 400, presses at 1000 and 1399 count as a double click, 1000 and 1400 do not.
    return laterMs >= earlierMs && laterMs - earlierMs < interval;
}

}  // namespace plimsy
