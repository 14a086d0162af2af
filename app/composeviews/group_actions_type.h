// The window's group actions as the Composer's QML module declares them: the crew and group
// chat rows, here and on the person card, are handed them, so qmllint and the compiler know
// their members.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/compose/group_actions.h"

namespace plimsy {

struct GroupActionsType {
    Q_GADGET
    QML_FOREIGN(plimsy::GroupActions)
    QML_NAMED_ELEMENT(GroupActions)
    QML_UNCREATABLE("made by the window")
};

}  // namespace plimsy
