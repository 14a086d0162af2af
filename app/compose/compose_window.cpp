/*
 * Builds the objects behind one window's Composer and joins them through their constructors. The
 * Composer model, the group actions and the Orbit hand-off are QObject children of the window
 * object, so they are destroyed with it. People arriving through the hand-off land in the same
 * draft that the group actions edit.
 */
#include "app/compose/compose_window.h"

#include <QGuiApplication>

#include "app/compose/compose_handoff.h"
#include "app/compose/group_actions.h"
#include "app/handoff/group_message_action.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_compose_handoff.h"
#include "people/desktop/gio_desktop_apps.h"

namespace plimsy {

ComposeWindow::Parts ComposeWindow::standard() {
    // Static so that the pointer put into the parts stays valid after the return; windows built
    // from these parts share it.
    static GioDesktopApps desktop;
    Parts parts;
    // The shared hand-off is made only when a first message is handed over.
    parts.handoff = [](const MacComposeHandoff& record, std::function<void(MacComposeDoor)> door,
                       std::function<void(MacComposeOutcome)> finished) {
        ComposeModel::through(ComposeHandoff::shared())(record, std::move(door), std::move(finished));
    };
    parts.desktop = &desktop;
    parts.clipboard = QGuiApplication::clipboard();
    return parts;
}

ComposeWindow::ComposeWindow(MacModel* model, Parts parts, QObject* parent)
    : QObject(parent),
      model_(model),
      composer_(new ComposeModel(std::move(parts.handoff), parts.timing, this)) {
    // With either pointer null, messages_ stays null, and GroupActions then opens no group message
    // and gives an empty notice.
    if (parts.desktop && parts.clipboard)
        messages_ = new GroupMessageAction(*parts.desktop, *parts.clipboard, this);
    actions_ = new GroupActions(model, composer_, messages_, this);
    orbitHandoff_ = new OrbitComposeHandoff(
        [this](const std::vector<MacComposePerson>& people) { composeFromOrbit(people); }, this);
}

void ComposeWindow::composeFromOrbit(const std::vector<MacComposePerson>& people) {
    composer_->addPeople(people);
    model_->go(MacNav::Place{MacPage::compose, std::nullopt});
}

}  // namespace plimsy
