// The orbit page model as the orbit pages' QML module declares it: the application makes it, and
// the grid's, map's and card's items are handed it, so qmllint and the compiler know its members.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/orbit/orbit_page_model.h"

namespace plimsy {

struct MacOrbitModelType {
    Q_GADGET
    QML_FOREIGN(plimsy::MacOrbitModel)
    QML_NAMED_ELEMENT(MacOrbitModel)
    QML_UNCREATABLE("made by the application")
};

}  // namespace plimsy
