/*
 * Clears a menu bar's popup mode and active item through Qt's private QQuickMenuBarPrivate, which
 * can change between Qt releases; any other item is ignored.
 */
#include "app/PlimsyWindow/menu_bar_state.h"

#include <QtQuickTemplates2/private/qquickmenubar_p_p.h>

namespace plimsy {

MenuBarState::MenuBarState(QObject* parent) : QObject(parent) {}

void MenuBarState::putOut(QQuickItem* bar) const {
    auto* menuBar = qobject_cast<QQuickMenuBar*>(bar);
    if (!menuBar) return;
    QQuickMenuBarPrivate* state = QQuickMenuBarPrivate::get(menuBar);
    state->popupMode = false;
    state->activateItem(nullptr);
}

}  // namespace plimsy
