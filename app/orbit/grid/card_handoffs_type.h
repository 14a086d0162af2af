// What the person card and the placing dock hand their work to, as the orbit pages' QML module
// declares them: the link opener, the card's LinkedIn block and the Composer hand-off of checked
// people, so qmllint and the compiler know their members.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/handoff/handoff_opener.h"
#include "app/linkedin-page/linkedin_card_block.h"
#include "app/orbit/orbit_compose_handoff.h"

namespace plimsy {

struct HandoffOpenerType {
    Q_GADGET
    QML_FOREIGN(plimsy::HandoffOpener)
    QML_NAMED_ELEMENT(HandoffOpener)
    QML_UNCREATABLE("made by the application")
};

struct LinkedInCardBlockType {
    Q_GADGET
    QML_FOREIGN(plimsy::LinkedInCardBlock)
    QML_NAMED_ELEMENT(LinkedInCardBlock)
    QML_UNCREATABLE("made by the window")
};

struct OrbitComposeHandoffType {
    Q_GADGET
    QML_FOREIGN(plimsy::OrbitComposeHandoff)
    QML_NAMED_ELEMENT(OrbitComposeHandoff)
    QML_UNCREATABLE("made by the window")
};

}  // namespace plimsy
