/*
 * Gathers the page's checked people and passes them to the action given at construction. A wrong
 * model type, a missing action or no checked rows ends the call before the act door is asked.
 */
#include "app/orbit/orbit_compose_handoff.h"

#include "app/core/act_door.h"
#include "app/orbit/orbit_page_model.h"

namespace plimsy {

OrbitComposeHandoff::OrbitComposeHandoff(Action action, QObject* parent)
    : QObject(parent), action_(std::move(action)) {}

std::vector<MacComposePerson> OrbitComposeHandoff::checkedPeople(const MacPlacing& placing) {
    std::vector<MacComposePerson> people;
    for (const MacPersonRow& row : placing.people()) {
        if (placing.selection().count(row.id)) people.emplace_back(row);
    }
    return people;
}

void OrbitComposeHandoff::composeChecked(QObject* orbitModel) {
    auto* model = qobject_cast<MacOrbitModel*>(orbitModel);
    if (!model || !action_) return;
    const std::vector<MacComposePerson> people = checkedPeople(model->placing());
    if (people.empty()) return;
    // The ticked people into the Composer: an act over once it returns, counted at the door.
    std::string ids;
    for (const std::string& id : model->placing().selection()) ids += (ids.empty() ? "" : ",") + id;
    // The ticket lives until the if statement ends, so it covers the action; without one the
    // action is skipped.
    if (const std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("compose.addPeople", ids))
        action_(people);
}

}  // namespace plimsy
