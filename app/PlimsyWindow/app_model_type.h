// The application model as the window's QML module declares it: the first-open screen and the
// pair flow read its code and pairing state, so qmllint and the compiler know its members.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/model/mac_model.h"

namespace plimsy {

struct MacModelType {
    Q_GADGET
    QML_FOREIGN(plimsy::MacModel)
    QML_NAMED_ELEMENT(MacModel)
    QML_UNCREATABLE("made by the application")
};

}  // namespace plimsy
