// When a second press is the hand's double click rather than a choice made again: the one test of
// time the window's press gate (app/PlimsyWindow/press_gate.h) and the LinkedIn round's own keys
// (app/linkedinviews/linkedin_key_readers.h) both hold presses by.
#pragma once

#include <QtGlobal>

namespace plimsy {

// Whether a press at `laterMs` falls within the desktop's double-click interval of one at
// `earlierMs` (event timestamps, milliseconds); a later press stamped earlier does not.
bool withinDoubleClick(quint64 earlierMs, quint64 laterMs);

}  // namespace plimsy
