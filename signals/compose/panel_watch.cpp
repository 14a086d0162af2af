/*
 * Keeps one wait for an answer: opened starts it, panelGone and panelShowing set and clear the
 * time the grace runs from, and answered or gaveUp ends it.
 */
#include "signals/compose/panel_watch.h"

#include "signals/compose/compose_copy.h"

namespace plimsy {

void MacComposePanelWatch::opened() {
    waiting = true;
    closedAt.reset();
}

bool MacComposePanelWatch::answered() {
    const bool was = waiting;
    waiting = false;
    closedAt.reset();
    return was;
}

void MacComposePanelWatch::panelGone(Clock::time_point at) {
    if (waiting && !closedAt) closedAt = at;
}

void MacComposePanelWatch::panelShowing() {
    closedAt.reset();
}

bool MacComposePanelWatch::isNoAnswer(Clock::time_point now) const {
    // For a panel gone at 10.0 s this holds from 12.0 s on. Asking does not end the wait.
    return waiting && closedAt && now - *closedAt >= grace;
}

void MacComposePanelWatch::gaveUp() {
    waiting = false;
    closedAt.reset();
}

std::string MacComposeCallbackCounts::line() const {
    return MacComposeCopy::debugCounts(*this);
}

namespace MacStallClock {

double seconds(std::uint64_t from, std::uint64_t to) {
    // Comparing first keeps the unsigned subtraction from wrapping to a huge value.
    return from < to ? static_cast<double>(to - from) / 1e9 : 0.0;
}

double milliseconds(std::uint64_t from, std::uint64_t to) {
    return from < to ? static_cast<double>(to - from) / 1e6 : 0.0;
}

}  // namespace MacStallClock

}  // namespace plimsy
