// One main window's Composer: its page model and group actions for the window's whole life,
// the group Messages button's hand-off, and the action that sends checked people from the
// People and Orbit pages to the Composer.
#pragma once

#include <QObject>

#include <vector>

#include "app/compose/compose_model.h"

class QClipboard;

namespace plimsy {

class DesktopApps;
class GroupActions;
class GroupMessageAction;
class MacModel;
class OrbitComposeHandoff;

class ComposeWindow : public QObject {
    Q_OBJECT

public:
    struct Parts {
        ComposeModel::Handoff handoff;
        DesktopApps* desktop = nullptr;  // the group Messages button's; must outlive the window
        QClipboard* clipboard = nullptr;
        ComposeModel::Timing timing;
    };
    // The application's hand-off, the desktop's applications and clipboard.
    static Parts standard();

    ComposeWindow(MacModel* model, Parts parts, QObject* parent = nullptr);

    ComposeModel* composer() const { return composer_; }
    GroupActions* actions() const { return actions_; }
    // Adds the people to the draft, then shows the Composer page unless it shows already.
    void composeFromOrbit(const std::vector<MacComposePerson>& people);
    // That action as the People and Orbit pages' placing dock calls it.
    OrbitComposeHandoff* orbitHandoff() const { return orbitHandoff_; }

private:
    MacModel* model_;
    ComposeModel* composer_;
    GroupMessageAction* messages_ = nullptr;
    GroupActions* actions_;
    OrbitComposeHandoff* orbitHandoff_;
};

}  // namespace plimsy
