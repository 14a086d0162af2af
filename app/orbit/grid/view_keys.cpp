/*
 * Moves focus to a view at once, or leaves it to the window's key ruler while a press is going on.
 */
#include "app/orbit/grid/view_keys.h"

#include <QPointer>
#include <QQuickWindow>

#include "app/core/key_ruling.h"

namespace plimsy {

ViewKeys::ViewKeys(QObject* parent) : QObject(parent) {}

void ViewKeys::take(QQuickItem* view) const {
    if (!view) return;
    QQuickWindow* window = view->window();
    KeyRuler* ruler = window ? KeyRuler::of(window) : nullptr;
    if (!ruler || !ruler->keyPressGoingOn()) {
        view->forceActiveFocus();
        return;
    }
    // The wait may outlast the view or window: QPointer turns null then, and nothing happens.
    ruler->afterKeyPress(view, [view = QPointer<QQuickItem>(view), window = QPointer<QQuickWindow>(window)] {
        if (view && window && view->window() == window && view->isVisible()) view->forceActiveFocus();
    });
}

}  // namespace plimsy
