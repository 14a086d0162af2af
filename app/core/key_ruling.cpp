/*
 * Keeps one process-wide table from window to ruler, through which a key press finds its judge.
 */
#include "app/core/key_ruling.h"

#include <QHash>
#include <QKeyEvent>

namespace plimsy {

namespace {

// The ruler of each window that has one (the window's thread only).
QHash<const QObject*, KeyRuler*>& rulers() {
    static QHash<const QObject*, KeyRuler*> byWindow;
    return byWindow;
}

}  // namespace

KeyRuler* KeyRuler::of(const QObject* window) {
    return rulers().value(window);
}

void KeyRuler::enroll(const QObject* window, KeyRuler* ruler) {
    // A later ruler for the same window replaces the earlier one.
    rulers().insert(window, ruler);
}

void KeyRuler::withdraw(const KeyRuler* ruler) {
    // The table is keyed by window, so finding a ruler takes a full walk; erase returns the next
    // valid place.
    for (auto at = rulers().begin(); at != rulers().end();)
        at = at.value() == ruler ? rulers().erase(at) : std::next(at);
}

KeyRuling keyRulingOf(const QObject* window, const QKeyEvent& press) {
    if (const KeyRuler* ruler = KeyRuler::of(window)) return ruler->ruling(press);
    return KeyRuling{press.isAutoRepeat(), false};
}

}  // namespace plimsy
