// The hand-off of the People and Orbit pages' checked people to the window's Composer: the
// placing dock's Compose button calls it with the page's model. One per window; absent where a
// page has no Composer to hand to.
#pragma once

#include <QObject>

#include <functional>
#include <vector>

#include "signals/compose/compose_target.h"

namespace plimsy {

class MacPlacing;

class OrbitComposeHandoff : public QObject {
    Q_OBJECT

public:
    using Action = std::function<void(const std::vector<MacComposePerson>&)>;

    explicit OrbitComposeHandoff(Action action, QObject* parent = nullptr);

    // The checked people of the page, in the page's row order (checked ids without a row are
    // skipped).
    static std::vector<MacComposePerson> checkedPeople(const MacPlacing& placing);
    // Hands the checked people of the orbit page model to the action; the checks stay.
    Q_INVOKABLE void composeChecked(QObject* orbitModel);

private:
    Action action_;
};

}  // namespace plimsy
