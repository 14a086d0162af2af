#include "app/orbit/orbit_compose_handoff.h"

#include "app/orbit/orbit_page_model.h"

namespace plimsy {

OrbitComposeHandoff::OrbitComposeHandoff(Action action, QObject* parent)
    : QObject(parent), action_(std::move(action)) {}

std::vector<MacComposePerson> OrbitComposeHandoff::checkedPeople(const MacPlacing& placing) {
    std::vector<MacComposePerson> people;
    for (const MacPersonRow& row : placing.people) {
        if (placing.selection.count(row.id)) people.emplace_back(row);
    }
    return people;
}

void OrbitComposeHandoff::composeChecked(QObject* orbitModel) {
    auto* model = qobject_cast<MacOrbitModel*>(orbitModel);
    if (!model || !action_) return;
    const std::vector<MacComposePerson> people = checkedPeople(model->placing());
    if (!people.empty()) action_(people);
}

}  // namespace plimsy
