// The state of a walk-through step and of sending the head start by AirDrop.
#pragma once

namespace plimsy {

enum class MacStepState { done, current, waiting };

enum class MacSendState { nothingToSend, ready, sending, sent, failed };

}  // namespace plimsy
